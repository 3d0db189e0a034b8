#include "core/CJsonReader.h"

#include "JsonTreeBuilder.h"

#include <typeinfo>

namespace Json
{
namespace
{
// Hands one tokenizer event to the parser; the parser cannot stop the tokenizer.
int ForwardEvent(void* ctx, int type, const ZV_JSON_value* value)
{
    static_cast<IJsonParser*>(ctx)->Parse(IJsonParser::SJsonValue{type, value});
    return 1;
}
} // namespace

bool CJsonReader::Read(IJsonParser& parser, const unsigned char* data, int length)
{
    if (data == nullptr || length < 0)
    {
        return false;
    }
    ZV_JSON_config config;
    ZV_init_JSON_config(&config);
    // The tree builder itself (not a class derived from it) is run inline by the tokenizer.
    if (typeid(parser) == typeid(CJsonParser))
    {
        config.callback = JsonInternal::BuildTreeEvent;
        config.callback_ctx = static_cast<CJsonParser*>(&parser);
    }
    else
    {
        config.callback = ForwardEvent;
        config.callback_ctx = &parser;
    }
    config.depth = 20;
    config.allow_comments = 1;
    config.handle_floats_manually = 0;

    ZV_JSON_parser tokenizer = ZV_new_JSON_parser(&config);
    if (tokenizer == nullptr)
    {
        return false;
    }
    bool ok = length == 0 || ZV_JSON_parser_chars(tokenizer, data, length) == length;
    ok = ok && ZV_JSON_parser_done(tokenizer) != 0;
    ZV_delete_JSON_parser(tokenizer);
    return ok;
}

bool CJsonReader::Read(IJsonParser* parser, const unsigned char* data, int length)
{
    return parser != nullptr && Read(*parser, data, length);
}
} // namespace Json
