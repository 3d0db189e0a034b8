/*
 * Turns the manifest's JSON texts into one SManifest. ReadManifestFolder gathers and sorts the
 * paths, then passes each file's text to ReadManifestText, where a reader made for that text alone
 * parses it, checks its shape and appends what it finds. A malformed entry does not stop the
 * reading: it is left out and a line goes into SManifest::errors, so the lists are complete only
 * when errors is empty. Whether a text describes the account screens is settled before its lists
 * are read, because that decides which lists it may have and where they go.
 */
#include "Manifest.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace GameAssets
{
namespace
{
using Json::CJsonNode;

// One reader serves one text: Read can set mAccountScreens but never clears it, so a second text
// read with the same object would inherit the first one's choice. The manifest is held by
// reference and must outlive the reader.
class CReader
{
public:
    CReader(const std::string& origin, SManifest& manifest) : mOrigin(origin), mManifest(manifest) {}

    // Messages have the form "origin: where: what", such as bad.json: textures[0]: no "reader".
    // The tests compare them whole, so the wording and the separators matter.
    void Error(const std::string& where, const std::string& what)
    {
        mManifest.errors.push_back(mOrigin + ": " + where + ": " + what);
    }

    // The member as a non-empty string, else an error (when required) and "".
    std::string Text(const CJsonNode& node, const char* member, const std::string& where, bool required = true)
    {
        const CJsonNode* value = node.GetObjectValue(member);
        if (value == nullptr)
        {
            if (required)
            {
                Error(where, std::string("no \"") + member + "\"");
            }
            return std::string();
        }
        // An optional member is excused only when absent: a "layout" that is present but empty or
        // a number is still an error. The type is tested before the string is looked at.
        if (!value->IsType(CJsonNode::TYPE_STRING) || value->GetString() == nullptr || value->GetString()[0] == 0)
        {
            Error(where, std::string("\"") + member + "\" is not a non-empty string");
            return std::string();
        }
        return value->GetString();
    }

    // The objects of the array member; a missing member is an empty list.
    std::vector<const CJsonNode*> Objects(const CJsonNode& node, const char* member, const std::string& where)
    {
        // The result points at the nodes of the parsed tree, so it is usable only while the parser
        // in Read lives; the entries built from it keep their own strings.
        std::vector<const CJsonNode*> result;
        const CJsonNode* list = node.GetObjectValue(member);
        if (list == nullptr)
        {
            return result;
        }
        if (!list->IsType(CJsonNode::TYPE_ARRAY))
        {
            Error(where, std::string("\"") + member + "\" is not an array");
            return result;
        }
        int index = 0;
        for (const CJsonNode* element : list->GetArrayElements())
        {
            if (element == nullptr || !element->IsType(CJsonNode::TYPE_OBJECT))
            {
                // The prefix is joined without a separator, so a caller that passes one ends it
                // with a space: "scenes[0] (s.xml) " gives "scenes[0] (s.xml) events[2]". The
                // index counts rejected elements too, and the good ones around them are kept.
                Error(where + member + "[" + std::to_string(index) + "]", "not an object");
            }
            else
            {
                result.push_back(element);
            }
            ++index;
        }
        return result;
    }

    void Names(const CJsonNode& root, const char* member, std::vector<SEntry>& out)
    {
        int index = 0;
        for (const CJsonNode* element : Objects(root, member, ""))
        {
            const std::string where = std::string(member) + "[" + std::to_string(index++) + "]";
            // Braces evaluate left to right and both members are read before the test below, so an
            // entry lacking both gives two errors, the name's first.
            SEntry entry{Text(*element, "name", where), Text(*element, "reader", where), mOrigin};
            if (!entry.name.empty() && !entry.reader.empty())
            {
                out.push_back(entry);
            }
        }
    }

    void Scenes(const CJsonNode& root)
    {
        int index = 0;
        for (const CJsonNode* element : Objects(root, "scenes", ""))
        {
            const std::string where = "scenes[" + std::to_string(index++) + "]";
            SScene scene;
            scene.file = Text(*element, "file", where);
            // The one member that may be missing without an error; the scene then has an empty
            // layout.
            scene.layout = Text(*element, "layout", where, false);
            scene.reader = Text(*element, "reader", where);
            scene.origin = mOrigin;
            // The file name goes into the label of everything nested in the scene, so a message
            // can be matched to its scene without counting array elements.
            const std::string inside = where + " (" + scene.file + ") ";
            int i = 0;
            for (const CJsonNode* object : Objects(*element, "objects", inside))
            {
                const std::string at = inside + "objects[" + std::to_string(i++) + "]";
                SEntry entry{Text(*object, "name", at), Text(*object, "reader", at), mOrigin};
                if (!entry.name.empty() && !entry.reader.empty())
                {
                    scene.objects.push_back(entry);
                }
            }
            i = 0;
            for (const CJsonNode* animation : Objects(*element, "animations", inside))
            {
                const std::string at = inside + "animations[" + std::to_string(i++) + "]";
                SAnimationEntry entry{Text(*animation, "object", at), Text(*animation, "name", at),
                                      Text(*animation, "reader", at), mOrigin};
                if (!entry.object.empty() && !entry.name.empty() && !entry.reader.empty())
                {
                    scene.animations.push_back(entry);
                }
            }
            i = 0;
            for (const CJsonNode* event : Objects(*element, "events", inside))
            {
                const std::string at = inside + "events[" + std::to_string(i++) + "]";
                SEventEntry entry{Text(*event, "object", at), Text(*event, "animation", at), Text(*event, "name", at),
                                  Text(*event, "reader", at), mOrigin};
                if (!entry.object.empty() && !entry.animation.empty() && !entry.name.empty() && !entry.reader.empty())
                {
                    scene.events.push_back(entry);
                }
            }
            // Tested only after the nested lists are read, so their errors are reported even for a
            // scene that is dropped. A bad object, animation or event costs only itself, not the
            // scene.
            if (!scene.file.empty() && !scene.reader.empty())
            {
                (mAccountScreens ? mManifest.accountScreens.scenes : mManifest.scenes).push_back(std::move(scene));
            }
        }
    }

    void Read(const std::string& text)
    {
        Json::CJsonParser parser;
        const bool read = Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                                  static_cast<int>(text.size()));
        const CJsonNode* root = parser.GetRoot();
        // Covers a text cut off in the middle as well as a valid one whose root is an array. It
        // gives one error and appends no entries.
        if (!read || !parser.IsValid() || root == nullptr || !root->IsType(CJsonNode::TYPE_OBJECT))
        {
            Error("file", "not a JSON object");
            return;
        }
        static const char* const known[] = {"scenes",     "textures", "sounds",          "particles",
                                            "textStyles", "textKeys", "debugParameters", "resources"};
        // The account screens' manifests name their resource tree; they list only what it has.
        static const char* const accountKnown[] = {"scenes", "sounds", "textStyles", "textKeys", "resources"};
        if (const CJsonNode* resources = root->GetObjectValue("resources"))
        {
            const char* tree = resources->GetString();
            if (tree == nullptr || std::strcmp(tree, "ostrel-views") != 0)
            {
                Error("file", "\"resources\" names no resource tree with loaders of its own (\"ostrel-views\")");
            }
            // Set even when the tree's name was refused above, so the lists of such a file never
            // mix with the game's own.
            mAccountScreens = true;
        }
        for (const Json::CJsonNamedNode* member : root->GetObjectMembers())
        {
            const char* name = member != nullptr ? member->GetName() : nullptr;
            auto listed = [&](const char* k) { return name != nullptr && std::strcmp(k, name) == 0; };
            // The lists below are fetched by exact name, so a misspelt one would be passed over
            // silently without this check. For the account screens "textures" is unknown too,
            // since it would not be read. A member without a name matches nothing and is reported
            // as "".
            if (mAccountScreens ? std::none_of(std::begin(accountKnown), std::end(accountKnown), listed)
                                : std::none_of(std::begin(known), std::end(known), listed))
            {
                Error("file", std::string("unknown list \"") + (name != nullptr ? name : "") + "\"");
            }
        }
        Scenes(*root);
        if (mAccountScreens)
        {
            Names(*root, "sounds", mManifest.accountScreens.sounds);
            Names(*root, "textStyles", mManifest.accountScreens.textStyles);
            Names(*root, "textKeys", mManifest.accountScreens.textKeys);
            return;
        }
        Names(*root, "textures", mManifest.textures);
        Names(*root, "sounds", mManifest.sounds);
        Names(*root, "particles", mManifest.particles);
        Names(*root, "textStyles", mManifest.textStyles);
        Names(*root, "textKeys", mManifest.textKeys);
        Names(*root, "debugParameters", mManifest.debugParameters);
    }

private:
    std::string mOrigin;
    SManifest& mManifest;
    bool mAccountScreens = false;
};
} // namespace

void ReadManifestText(const std::string& text, const std::string& origin, SManifest& manifest)
{
    CReader(origin, manifest).Read(text);
}

SManifest ReadManifestFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    SManifest manifest;
    std::error_code error;
    std::vector<fs::path> files;
    // The overloads taking an error code report a failure, such as a missing folder, through it
    // instead of throwing. Subfolders are not entered.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->path().extension() == ".json")
        {
            files.push_back(it->path());
        }
    }
    if (error)
    {
        manifest.errors.push_back(folder + ": cannot be listed: " + error.message());
        return manifest;
    }
    // Directory iteration has no specified order; sorting keeps the entries, and so the messages,
    // the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files)
    {
        const std::string origin = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Inserting the buffer leaves the state of an opened stream alone, so this catches a file
        // that could not be opened. The other files are still read.
        if (!in.good() && !in.eof())
        {
            manifest.errors.push_back(origin + ": cannot be read");
            continue;
        }
        // Recorded before parsing: a file with malformed content counts as read and also has its
        // errors.
        manifest.files.push_back(origin);
        ReadManifestText(text.str(), origin, manifest);
    }
    return manifest;
}
} // namespace GameAssets
