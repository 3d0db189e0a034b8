#pragma once

#include <stddef.h>

// The character-level JSON tokenizer: a pushdown automaton fed one byte at a time that reports
// every value it recognises through a callback. It builds nothing itself; Json::CJsonReader
// drives it to build a tree.
//
// Only an object or an array can be the top-level value. Block comments ("/* ... */") are
// accepted between tokens when the configuration allows them. Numbers without '.' and exponent
// are reported as signed 64-bit integers, all others as doubles (independent of the locale).

#ifdef __cplusplus
extern "C"
{
#endif

    // Event types passed to the callback.
    enum ZV_JSON_type
    {
        ZV_JSON_T_NONE = 0,
        ZV_JSON_T_ARRAY_BEGIN = 1,
        ZV_JSON_T_ARRAY_END = 2,
        ZV_JSON_T_OBJECT_BEGIN = 3,
        ZV_JSON_T_OBJECT_END = 4,
        ZV_JSON_T_INTEGER = 5,
        ZV_JSON_T_FLOAT = 6,
        ZV_JSON_T_NULL = 7,
        ZV_JSON_T_TRUE = 8,
        ZV_JSON_T_FALSE = 9,
        ZV_JSON_T_STRING = 10,
        ZV_JSON_T_KEY = 11,
        ZV_JSON_T_MAX = 12
    };

    // The value of an event: integer_value for integers, float_value for reals, str for strings,
    // member names and (with handle_floats_manually) the text of reals. String bytes stay valid only
    // during the callback; they are followed by a zero byte but may contain zero bytes themselves.
    typedef struct ZV_JSON_value_struct
    {
        union
        {
            long long integer_value;
            double float_value;
            struct
            {
                const char* value;
                size_t length;
            } str;
        } vu;
    } ZV_JSON_value;

    // Receives one event; value is null for events without a value. Returns non-zero to go on; zero
    // makes the tokenizer reject the byte that caused the event.
    typedef int (*ZV_JSON_parser_callback)(void* ctx, int type, const ZV_JSON_value* value);

    typedef struct ZV_JSON_config_struct
    {
        ZV_JSON_parser_callback callback; // may be null: the input is only checked
        void* callback_ctx;
        // Most open arrays and objects at a time; 0 counts as 1, a negative depth means no limit.
        int depth;
        int allow_comments;
        // Non-zero: reals are reported with their text (str) instead of being converted.
        int handle_floats_manually;
        void* (*malloc_fn)(size_t size);
        void (*free_fn)(void* p);
    } ZV_JSON_config;

    typedef struct ZV_JSON_parser_struct* ZV_JSON_parser;

    // Fills config with the defaults: no callback, depth 127, no comments, reals converted,
    // the C library's allocator.
    void ZV_init_JSON_config(ZV_JSON_config* config);

    // A new tokenizer (null config: the defaults); null when memory ran out.
    ZV_JSON_parser ZV_new_JSON_parser(const ZV_JSON_config* config);

    // Frees the tokenizer and everything it allocated; null is ignored.
    void ZV_delete_JSON_parser(ZV_JSON_parser parser);

    // Returns the tokenizer to its state after creation, keeping its configuration.
    void JSON_parser_reset(ZV_JSON_parser parser);

    // Feeds one byte (0-255); non-zero when it was accepted. After a rejected byte the tokenizer
    // rejects everything until it is reset.
    int ZV_JSON_parser_char(ZV_JSON_parser parser, int byte);

    // Feeds length bytes; the same as feeding them one by one with ZV_JSON_parser_char, only faster.
    // Returns the number of bytes accepted: length when all were, else the index of the rejected one.
    // Never reads data beyond length (the bytes need no terminating zero).
    int ZV_JSON_parser_chars(ZV_JSON_parser parser, const unsigned char* data, int length);

    // Non-zero when the input so far is complete (also for an input of only white space and
    // comments); the tokenizer then accepts nothing more until it is reset.
    int ZV_JSON_parser_done(ZV_JSON_parser parser);

#ifdef __cplusplus
}
#endif
