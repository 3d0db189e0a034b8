#pragma once

#include <memory>

class IFileLocator;

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace Game
{
// Reads a tuning value by name with the value that applies when the store has none.
class IDebugParameters
{
public:
    virtual const char* GetString(const char* key, const char* defaultValue) const = 0;
    virtual int GetInteger(const char* key, int defaultValue) const = 0;
    virtual float GetFloat(const char* key, float defaultValue) const = 0;
    virtual bool GetBoolean(const char* key, bool defaultValue) const = 0;

protected:
    ~IDebugParameters() = default;
};

// The store of tuning values, read once from the optional JSON file "debug-parameters.json": an
// object whose members hold their values as JSON strings. Without the file, or for a member that is
// absent or not a string, every read gives its default.
class DebugParameters final : public IDebugParameters
{
public:
    static constexpr const char* k_ConfigFile = "debug-parameters.json";

    // The one store, or null outside the interval between Create and Destroy.
    static DebugParameters* ms_pInstance;

    // Builds the store from the file that the locator finds (the application's locator when none is
    // given) and sets the singleton; a store made before is replaced.
    static void Create(IFileLocator* locator = nullptr);
    static void Destroy();

    // The value from the store, or the default while there is no store.
    static int ReadInteger(const char* key, int defaultValue);
    static float ReadFloat(const char* key, float defaultValue);

    explicit DebugParameters(IFileLocator* locator);
    ~DebugParameters();
    DebugParameters(const DebugParameters&) = delete;
    DebugParameters& operator=(const DebugParameters&) = delete;

    // The text itself (kept until the store goes).
    const char* GetString(const char* key, const char* defaultValue) const override;
    // The leading decimal integer of the text, 0 when it has none.
    int GetInteger(const char* key, int defaultValue) const override;
    // The leading floating-point number of the text, 0 when it has none.
    float GetFloat(const char* key, float defaultValue) const override;
    // True for exactly "true" or "TRUE".
    bool GetBoolean(const char* key, bool defaultValue) const override;

private:
    const char* Find(const char* key) const;

    std::unique_ptr<Json::CJsonParser> mParser;
    const Json::CJsonNode* mRoot = nullptr;
};
} // namespace Game
