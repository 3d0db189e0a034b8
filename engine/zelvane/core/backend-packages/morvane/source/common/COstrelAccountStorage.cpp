/*
 * Keeps a list of user accounts and saves it twice: as a versioned JSON file without passwords,
 * and as a JSON entry shared with other apps. Construction reads the file, merges it into the
 * shared entry, makes sure an account with core user id 0 exists and then picks the active one.
 * Later changes run through a storage setter to the listed account, whose notice comes back to
 * OnOstrelAccountModified, which writes everything and then tells the listeners. The file's
 * passwords go to the credential store. mLoading mutes those notices while records are read.
 */
#include "morvane/COstrelAccountStorage.h"
#include "morvane/StateFiles.h"

#include "core/CCrossVelkAppShareManager.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "core/StringUtil.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/OstrelConstants.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformSecureRandom.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Morvane
{
namespace
{
constexpr const char* kChannel = "accounts";
constexpr const char* kPasswordAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Start value of mUpdatedBits for an account built with a positive core user id. Without one the
// bits start at 0 and come from the Update methods or a stored record.
constexpr int kAllUpdatedBits = 15;

// A function-local static is built on first use, so other static objects can use the postfix too.
// It starts empty, and GetAccountType then skips its postfix test.
std::string& GeneratedEmailPostfix()
{
    static std::string postfix;
    return postfix;
}

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == 0;
}

bool Equal(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// A missing key gives the caller's default, while a key whose value has no text gives an empty
// string. So a record without userEmail gets the no-email marker, but one with a number there gets
// an empty email.
const char* StringMember(const Json::CJsonNode& object, const char* key, const char* missing)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    if (value == nullptr)
        return missing;
    return value->GetString() != nullptr ? value->GetString() : "";
}

// A missing key and a value of another type both read as 0; a text such as "42" is not converted.
long long IntegerMember(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr && value->IsType(Json::CJsonNode::TYPE_INTEGER) ? value->GetInteger() : 0;
}

// The root object of text when it is a JSON object, else null.
const Json::CJsonNode* ParseObject(Json::CJsonParser& parser, const CString& text)
{
    if (text.GetSize() == 0)
        return nullptr;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.GetText()), text.GetSize()))
        return nullptr;
    const Json::CJsonNode* root = parser.GetRoot();
    return root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT) ? root : nullptr;
}

// The "accounts" array of a list object whose version key holds version, else null.
const Json::CJsonNode* AccountsOf(const Json::CJsonNode* root, const char* versionKey, int version)
{
    if (root == nullptr)
        return nullptr;
    // The version must match exactly and be an integer. Neither older nor newer layouts are
    // converted.
    const Json::CJsonNode* versionNode = root->GetObjectValue(versionKey);
    if (versionNode == nullptr || !versionNode->IsType(Json::CJsonNode::TYPE_INTEGER) ||
        versionNode->GetInteger() != version)
        return nullptr;
    const Json::CJsonNode* accounts = root->GetObjectValue("accounts");
    return accounts != nullptr && accounts->IsType(Json::CJsonNode::TYPE_ARRAY) ? accounts : nullptr;
}
} // namespace

// The pointer leads into the shared string and holds until the next
// SetOstrelGeneratedEmailPostfix.
const char* GetOstrelGeneratedEmailPostfix()
{
    return GeneratedEmailPostfix().c_str();
}

void SetOstrelGeneratedEmailPostfix(const char* postfix)
{
    GeneratedEmailPostfix() = postfix != nullptr ? postfix : "";
}

// ---- the account ----------------------------------------------------------------------------

const char* const COstrelAccount::mAccountNoEmail = gOstrelConstEmailGeneratorMarker;
// Stands for a missing name. IsNameSet compares against this text, which is also in files already
// written, so changing it would turn their placeholders into real names.
const char* const COstrelAccount::mAccountNoName = "NEW_ACCOUNT";

COstrelAccount::COstrelAccount(IOstrelAccountModifiedListener& listener) : mListener(listener) {}

// Null texts become empty here, not the no-name and no-email markers; AddOstrelAccount fills those
// in beforehand. Nothing is notified, so the caller has to save the new account itself.
COstrelAccount::COstrelAccount(IOstrelAccountModifiedListener& listener, const char* name, const char* email,
                               const char* password, CCoreUserId coreUserId, const char* avatarUrl)
    : mCoreUserId(coreUserId), mUserEmail(email != nullptr ? email : ""), mUserPassword(password != nullptr ? password : ""),
      mSelectableAvatarUrl(avatarUrl != nullptr ? avatarUrl : ""), mUserName(name != nullptr ? name : ""),
      mListener(listener), mUpdatedBits(coreUserId > 0 ? kAllUpdatedBits : 0)
{
}

bool COstrelAccount::HasTemporalCredentials() const
{
    return !IsEmpty(GetTemporalEmail()) && !IsEmpty(GetTemporalPassword());
}

// Judged by the email alone, whatever the core user id or the password is.
bool COstrelAccount::IsConnected() const
{
    return std::strcmp(GetUserEmail(), mAccountNoEmail) != 0;
}

// A name counts as not set when it is empty, the placeholder, or the generated prefix followed by
// an integer. Were the prefix "Guest", then "Guest17" would not be set, while "Guest", "Guest-17"
// and "GuestAnna" would be.
bool COstrelAccount::IsNameSet() const
{
    const char* name = GetUserName();
    if (name[0] == 0 || std::strcmp(name, mAccountNoName) == 0)
        return false;
    const size_t prefixLength = std::strlen(gOstrelConstGeneratedNamePrefix);
    const size_t length = std::strlen(name);
    if (length > prefixLength && std::strncmp(name, gOstrelConstGeneratedNamePrefix, prefixLength) == 0 &&
        name[prefixLength] != '-' &&
        StringUtil::IsInt(name + prefixLength, static_cast<int>(length - prefixLength)))
        return false;
    return true;
}

// Grades the account: 0 while the name or avatar is missing, 1 while the email is generated or the
// marker, or the password bit is not set, and 2 otherwise.
int COstrelAccount::GetAccountType() const
{
    if (!IsNameSet() || IsEmpty(GetSelectableAvatarUrl()))
        return 0;
    const char* postfix = GetOstrelGeneratedEmailPostfix();
    const char* email = GetUserEmail();
    // The postfix must be tested for being empty first, because strstr finds an empty string in
    // whatever text it searches and the answer 2 could not be reached.
    if ((postfix[0] != 0 && std::strstr(email, postfix) != nullptr) || std::strcmp(email, mAccountNoEmail) == 0 ||
        (mUpdatedBits & EUpdated_Password) == 0)
        return 1;
    return 2;
}

// Notifies even when the id stays the same, then with false as the flag, so a repeated call still
// leads to a write.
void COstrelAccount::SetCoreUserId(CCoreUserId coreUserId)
{
    const bool changed = coreUserId != mCoreUserId;
    mCoreUserId = coreUserId;
    Notify(changed);
}

// The temporal pair is held beside the user's email and password until
// ConsolidateTemporalCredentials takes it over or drops it. It has no updated bit.
void COstrelAccount::SetTemporalEmail(const char* email)
{
    mTemporalEmail = email != nullptr ? email : "";
    Notify(false);
}

void COstrelAccount::SetTemporalPassword(const char* password)
{
    mTemporalPassword = password != nullptr ? password : "";
    Notify(false);
}

// The Update methods set their bit before Notify, because the notice leads to a write that stores
// updatedBits along with the new value.
void COstrelAccount::UpdateUserName(const char* name)
{
    mUpdatedBits |= EUpdated_Name;
    mUserName = name != nullptr ? name : "";
    Notify(false);
}

void COstrelAccount::UpdateUserEmail(const char* email)
{
    mUpdatedBits |= EUpdated_Email;
    mUserEmail = email != nullptr ? email : "";
    Notify(false);
}

void COstrelAccount::UpdateUserPassword(const char* password)
{
    mUpdatedBits |= EUpdated_Password;
    mUserPassword = password != nullptr ? password : "";
    Notify(false);
}

void COstrelAccount::UpdateSelectableAvatarUrl(const char* url)
{
    mUpdatedBits |= EUpdated_Avatar;
    mSelectableAvatarUrl = url != nullptr ? url : "";
    Notify(false);
}

// With valid true the temporal pair replaces the user's email and password; the pair is cleared in
// both cases. An empty pair would be copied too, so callers need a full one before passing true.
// The fields are set directly, which leaves the updated bits as they were.
void COstrelAccount::ConsolidateTemporalCredentials(bool valid)
{
    if (valid)
    {
        mUserEmail = GetTemporalEmail();
        Notify(false);
        mUserPassword = GetTemporalPassword();
        Notify(false);
    }
    DiscardTemporalCredentials();
}

// Notifies just for a part that held something, so an account without a pending pair causes no
// write.
void COstrelAccount::DiscardTemporalCredentials()
{
    if (!IsEmpty(GetTemporalEmail()))
    {
        mTemporalEmail = "";
        Notify(false);
    }
    if (!IsEmpty(GetTemporalPassword()))
    {
        mTemporalPassword = "";
        Notify(false);
    }
}

// ---- its JSON form --------------------------------------------------------------------------

void COstrelAccountSerializer::AddToJsonObject(Json::CJsonNode& object, const COstrelAccount& account)
{
    AddToJsonObject(object, account, true);
}

// Without passwords both password keys are still written, but with empty text. ReadFile takes an
// empty password as the sign to ask the credential store.
void COstrelAccountSerializer::AddToJsonObject(Json::CJsonNode& object, const COstrelAccount& account,
                                               bool withPasswords)
{
    object.AddObjectValue("userName", account.GetUserName());
    object.AddObjectValue("userEmail", account.GetUserEmail());
    object.AddObjectValue("userPassword", withPasswords ? account.GetUserPassword() : "");
    object.AddObjectValue("coreUserId", static_cast<long long>(account.GetCoreUserId()));
    object.AddObjectValue("selectableAvatarUrl", account.GetSelectableAvatarUrl());
    object.AddObjectValue("updatedBits", account.GetUpdatedBits());
    object.AddObjectValue("temporalEmail", account.GetTemporalEmail());
    object.AddObjectValue("temporalPassword", withPasswords ? account.GetTemporalPassword() : "");
}

// The account's listener should be muted, as ReadFile and WriteSharedEntry do through mLoading.
// Otherwise the notice after a single field would save a half-read record.
void COstrelAccountSerializer::GetFromJsonObject(const Json::CJsonNode& object, COstrelAccount& account)
{
    // The plain fields, each followed by the account's notice, so that no updated bit is set by
    // reading; the bits of the record are ORed in.
    account.mUserName = StringMember(object, "userName", "");
    account.Notify(false);
    account.mUserEmail = StringMember(object, "userEmail", COstrelAccount::mAccountNoEmail);
    account.Notify(false);
    account.mUserPassword = StringMember(object, "userPassword", "");
    account.Notify(false);
    account.SetCoreUserId(IntegerMember(object, "coreUserId"));
    account.mSelectableAvatarUrl = StringMember(object, "selectableAvatarUrl", "");
    account.Notify(false);
    account.mUpdatedBits |= static_cast<int>(IntegerMember(object, "updatedBits"));
    account.mTemporalEmail = StringMember(object, "temporalEmail", "");
    account.Notify(false);
    account.mTemporalPassword = StringMember(object, "temporalPassword", "");
    account.Notify(false);
}

// ---- the list -------------------------------------------------------------------------------

const char* const COstrelAccountStorage::mAccountSharedKey = "OstrelAccounts";

// The stored active id is kept in a local, because adding the id 0 account already writes the file
// before an active account is chosen. SetActiveOstrelAccount sets the right one at the end.
COstrelAccountStorage::COstrelAccountStorage(IPersistenceManager& persistence, ITimeProvider&,
                                             CCrossVelkAppShareManager& shared, CPlatformCredentialStore& credentials,
                                             const char* fileName)
    : mPersistence(persistence), mFileName(fileName != nullptr ? fileName : ""), mCredentials(credentials),
      mShared(shared)
{
    const CCoreUserId storedActive = ReadFile(kFileVersion);
    WriteSharedEntry(kSharedStorageVersion);
    // Id 0 stands for an account that has no core user id yet. With it the list cannot be empty,
    // and the fallback below finds an account to make active.
    if (GetOstrelAccountForCoreUserId(0) == nullptr)
        AddOstrelAccount(nullptr, nullptr, nullptr, 0, nullptr);
    const IOstrelAccount* active = GetOstrelAccountForCoreUserId(storedActive);
    if (active == nullptr)
        active = GetOstrelAccountForCoreUserId(0);
    SetActiveOstrelAccount(*active);
}

COstrelAccountStorage::~COstrelAccountStorage()
{
    for (COstrelAccount* account : mAccounts)
        delete account;
}

// Id 42 gives "ostrel.42.userPassword". The prefix takes 7 characters, the number at most 20 and
// the suffix 13, so with the terminator 41 of the 64 bytes are enough.
CString COstrelAccountStorage::PasswordKey(CCoreUserId coreUserId)
{
    char key[64];
    std::snprintf(key, sizeof(key), "ostrel.%lld.userPassword", static_cast<long long>(coreUserId));
    return CString(key);
}

CString COstrelAccountStorage::TemporalPasswordKey(CCoreUserId coreUserId)
{
    char key[64];
    std::snprintf(key, sizeof(key), "ostrel.%lld.temporalPassword", static_cast<long long>(coreUserId));
    return CString(key);
}

// Draws the characters one by one from the 62 of the alphabet. The extra array element stays 0 and
// ends the text.
CString COstrelAccountStorage::GeneratePassword()
{
    char password[kGeneratedPasswordLength + 1] = {};
    const uint32_t alphabet = static_cast<uint32_t>(std::strlen(kPasswordAlphabet));
    for (int i = 0; i < kGeneratedPasswordLength; ++i)
    {
        uint32_t index = 0;
        // Uniform gets the alphabet's size as its bound. A random byte taken modulo 62 would
        // favour the first 8 characters, as 256 is 4 times 62 plus 8.
        if (!CPlatformSecureRandom::Uniform(alphabet, index))
        {
            // Without the kernel's generator no password is made up; the account signs in once
            // the service has given it one.
            ZV_LOG_ERROR(kChannel, "Accounts: no secure random source for a generated password");
            return CString("");
        }
        password[i] = kPasswordAlphabet[index];
    }
    return CString(password);
}

// Matches by core user id, not by address, so the caller may pass another object with the same id.
// The setters do nothing when the answer is null.
COstrelAccount* COstrelAccountStorage::Find(const IOstrelAccount& account) const
{
    for (COstrelAccount* listed : mAccounts)
    {
        if (listed->GetCoreUserId() == account.GetCoreUserId())
            return listed;
    }
    return nullptr;
}

CCoreUserId COstrelAccountStorage::ActiveCoreUserId() const
{
    return mActiveIndex >= 0 ? mAccounts[mActiveIndex]->GetCoreUserId() : 0;
}

// Fills mAccounts and returns the stored active id without applying it, as the accounts have to be
// in place before one can be chosen. A missing or unusable file leaves the list empty and gives 0.
CCoreUserId COstrelAccountStorage::ReadFile(int version)
{
    // Must be set before the first record is read: its fields notify this storage, and a write at
    // that point would replace the file with a half-read list.
    mLoading = true;
    CCoreUserId active = 0;
    CString text;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
    if (mPersistence.LoadText(mFileName.GetText(), text, 0))
        root = ParseObject(parser, text);
    const Json::CJsonNode* accounts = AccountsOf(root, "fileVersion", version);
    if (accounts == nullptr && text.GetSize() > 0)
    {
        // Kept aside: the accounts written next would replace what the file still holds.
        ZV_LOG_WARNING(kChannel, "Accounts: %s holds no account list of version %d", mFileName.GetText(), version);
        (void)StateFiles::SetAside(mPersistence, mFileName.GetText(), text, 0);
    }
    if (accounts != nullptr)
    {
        active = IntegerMember(*root, "activeAccountUserId");
        for (const Json::CJsonNode* element : accounts->GetArrayElements())
        {
            if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
                continue;
            COstrelAccount* account = new COstrelAccount(*this);
            COstrelAccountSerializer::GetFromJsonObject(*element, *account);
            // Checked before the account joins the list, as it would otherwise find itself. Of two
            // records with id 42 the first one stays.
            if (GetOstrelAccountForCoreUserId(account->GetCoreUserId()) != nullptr)
            {
                // One account per core user id: a repeated record is dropped.
                delete account;
                continue;
            }
            // A record without passwords takes them from the credential store.
            CString secret;
            // The key is built from the id just read from the record. A password in the record
            // itself wins over the store.
            if (IsEmpty(account->GetUserPassword()) && mCredentials.Get(PasswordKey(account->GetCoreUserId()).GetText(), secret))
                account->mUserPassword = secret;
            secret = "";
            if (IsEmpty(account->GetTemporalPassword()) &&
                mCredentials.Get(TemporalPasswordKey(account->GetCoreUserId()).GetText(), secret))
                account->mTemporalPassword = secret;
            mAccounts.PushBack(account);
            mSecretIds.PushBack(account->GetCoreUserId());
        }
    }
    mLoading = false;
    return active;
}

// Saves in a fixed order: secrets, removal of old ids, then the JSON file. A refused secret or a
// failed save gives false, and WriteAll then leaves the shared entry alone.
bool COstrelAccountStorage::WriteFile(CCoreUserId activeCoreUserId)
{
    // The passwords go to the credential store first; the file never carries one.
    for (const COstrelAccount* account : mAccounts)
    {
        const CCoreUserId id = account->GetCoreUserId();
        // An empty password removes its key, so that a cleared secret does not come back at the
        // next ReadFile. The temporal password is handled only if the first step succeeded.
        const bool stored = (IsEmpty(account->GetUserPassword()) ? mCredentials.Remove(PasswordKey(id).GetText())
                                                                 : mCredentials.Set(PasswordKey(id).GetText(), account->GetUserPassword())) &&
                            (IsEmpty(account->GetTemporalPassword())
                                 ? mCredentials.Remove(TemporalPasswordKey(id).GetText())
                                 : mCredentials.Set(TemporalPasswordKey(id).GetText(), account->GetTemporalPassword()));
        if (!stored)
        {
            ZV_LOG_ERROR(kChannel, "Accounts: the credential store refused a password; %s is not written",
                         mFileName.GetText());
            return false;
        }
    }
    // An id no longer listed (an account that got its real id) keeps no secret behind.
    for (CCoreUserId id : mSecretIds)
    {
        // When an account moves from id 0 to 42, the loop above has already stored its secrets
        // under 42, while mSecretIds still holds 0. No account has id 0 now, so the two keys of 0
        // are removed. In this order the secret has its new key before the old one goes.
        if (GetOstrelAccountForCoreUserId(id) == nullptr)
        {
            mCredentials.Remove(PasswordKey(id).GetText());
            mCredentials.Remove(TemporalPasswordKey(id).GetText());
        }
    }
    mSecretIds.Clear();
    for (const COstrelAccount* account : mAccounts)
        mSecretIds.PushBack(account->GetCoreUserId());
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("fileVersion", kFileVersion);
    root.AddObjectValue("activeAccountUserId", static_cast<long long>(activeCoreUserId));
    Json::CJsonNode* accounts = root.AddObjectValue("accounts", Json::CJsonNode::TYPE_ARRAY);
    if (accounts == nullptr)
        return false;
    for (const COstrelAccount* account : mAccounts)
    {
        Json::CJsonNode* object = accounts->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (object == nullptr)
            return false;
        COstrelAccountSerializer::AddToJsonObject(*object, *account, false);
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    if (text.GetText() == nullptr || !mPersistence.SaveText(mFileName.GetText(), text.GetText(), 0, 0))
    {
        ZV_LOG_ERROR(kChannel, "Accounts: cannot write %s", mFileName.GetText());
        return false;
    }
    return true;
}

// Merges the local accounts with those in the shared entry and writes the result back. The version
// argument is the one a stored entry must carry to be read.
void COstrelAccountStorage::WriteSharedEntry(int version)
{
    CVector<COstrelAccount*> merged;
    {
        // The old value is put back later rather than false, so a call made during loading would
        // not end the muting early.
        const bool wasLoading = mLoading;
        mLoading = true;
        CString text;
        mShared.GetValue(mAccountSharedKey, text);
        Json::CJsonParser parser;
        const Json::CJsonNode* accounts = AccountsOf(ParseObject(parser, text), "sharedStorageVersion", version);
        if (accounts != nullptr)
        {
            for (const Json::CJsonNode* element : accounts->GetArrayElements())
            {
                COstrelAccount* account = new COstrelAccount(*this);
                if (element != nullptr && element->IsType(Json::CJsonNode::TYPE_OBJECT))
                    COstrelAccountSerializer::GetFromJsonObject(*element, *account);
                merged.PushBack(account);
            }
        }
        mLoading = wasLoading;
    }
    // Local data replaces what another app wrote for the same id; ids only others know stay.
    CVector<COstrelAccount*> temporary = merged;
    for (COstrelAccount* local : mAccounts)
    {
        for (int i = merged.GetSize() - 1; i >= 0; --i)
        {
            if (merged[i]->GetCoreUserId() == local->GetCoreUserId())
            {
                // Removes by moving the last entry into the gap. With ids 5, 7, 9 and a local 7,
                // the 9 moves to the middle, the end is cut and the local 7 is appended: 5, 9, 7.
                merged[i] = merged[merged.GetSize() - 1];
                merged.RemoveAt(merged.GetSize() - 1);
                break;
            }
        }
        merged.PushBack(local);
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("sharedStorageVersion", kSharedStorageVersion);
    Json::CJsonNode* accounts = root.AddObjectValue("accounts", Json::CJsonNode::TYPE_ARRAY);
    bool ok = accounts != nullptr;
    for (int i = 0; ok && i < merged.GetSize(); ++i)
    {
        // The account without a core user id has nothing other apps could match it by, so it stays
        // in the local file.
        if (merged[i]->GetCoreUserId() == 0)
            continue;
        Json::CJsonNode* object = accounts->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        ok = object != nullptr;
        if (ok)
            COstrelAccountSerializer::AddToJsonObject(*object, *merged[i]);
    }
    if (ok)
    {
        const CString text = Json::CJsonEncoder::Encode(root);
        if (text.GetText() != nullptr)
            mShared.SetValue(mAccountSharedKey, text.GetText());
    }
    // Frees the accounts parsed from the shared entry. merged cannot serve for this: it has lost
    // the replaced ones and holds local accounts, which mAccounts still owns.
    for (COstrelAccount* account : temporary)
        delete account;
}

void COstrelAccountStorage::WriteAll()
{
    if (WriteFile(ActiveCoreUserId()))
        WriteSharedEntry(kSharedStorageVersion);
}

// Gives null for a core user id already listed or a given email already in use. A null email is
// not checked, so several accounts may hold the marker. A null password is generated, while an
// empty one stays empty. The storage keeps ownership of the account it returns.
IOstrelAccount* COstrelAccountStorage::AddOstrelAccount(const char* name, const char* email, const char* password,
                                                        CCoreUserId coreUserId, const char* avatarUrl)
{
    if (GetOstrelAccountForCoreUserId(coreUserId) != nullptr ||
        (email != nullptr && GetOstrelAccountForEmail(email) != nullptr))
        return nullptr;
    const CString generated = password == nullptr ? GeneratePassword() : CString("");
    COstrelAccount* account = new COstrelAccount(*this, name != nullptr ? name : COstrelAccount::mAccountNoName,
                                                 email != nullptr ? email : COstrelAccount::mAccountNoEmail,
                                                 password != nullptr ? password : generated.GetText(), coreUserId,
                                                 avatarUrl);
    mAccounts.PushBack(account);
    // Building an account notifies nobody, so it is saved here. The registered listeners are not
    // told of it.
    WriteAll();
    return account;
}

const IOstrelAccount* COstrelAccountStorage::GetOstrelAccountForEmail(const char* email) const
{
    for (const COstrelAccount* account : mAccounts)
    {
        if (Equal(account->GetUserEmail(), email))
            return account;
    }
    return nullptr;
}

const IOstrelAccount* COstrelAccountStorage::GetOstrelAccountForCoreUserId(CCoreUserId coreUserId) const
{
    for (const COstrelAccount* account : mAccounts)
    {
        if (account->GetCoreUserId() == coreUserId)
            return account;
    }
    return nullptr;
}

// The constructor has made an account active, and accounts are not taken out of the list, so the
// index stays valid.
const IOstrelAccount& COstrelAccountStorage::GetActiveOstrelAccount() const
{
    return *mAccounts[mActiveIndex];
}

// Compares addresses, so the account must be one this storage handed out; a copy with the same id
// gives false. Choosing the active account again succeeds without a write.
bool COstrelAccountStorage::SetActiveOstrelAccount(const IOstrelAccount& account)
{
    int index = -1;
    for (int i = 0; i < mAccounts.GetSize(); ++i)
    {
        if (mAccounts[i] == &account)
            index = i;
    }
    if (index < 0)
        return false;
    if (index == mActiveIndex)
        return true;
    mActiveIndex = index;
    WriteAll();
    return true;
}

// The id is set last and carries the changed flag, so listeners told of a new id already see the
// new email and name. The pointer is kept across the calls, because Find with the old id could
// fail afterwards.
void COstrelAccountStorage::SetNewUserDetails(const IOstrelAccount& account, CCoreUserId coreUserId,
                                              const char* email, const char* name)
{
    if (COstrelAccount* listed = Find(account))
    {
        listed->UpdateUserEmail(email);
        listed->UpdateUserName(name);
        listed->SetCoreUserId(coreUserId);
    }
}

void COstrelAccountStorage::SetEmailAndPassword(const IOstrelAccount& account, const char* email, const char* password)
{
    if (COstrelAccount* listed = Find(account))
    {
        listed->UpdateUserEmail(email);
        listed->UpdateUserPassword(password);
    }
}

void COstrelAccountStorage::SetCoreUserId(const IOstrelAccount& account, CCoreUserId coreUserId)
{
    if (COstrelAccount* listed = Find(account))
        listed->SetCoreUserId(coreUserId);
}

void COstrelAccountStorage::SetUserName(const IOstrelAccount& account, const char* name)
{
    if (COstrelAccount* listed = Find(account))
        listed->UpdateUserName(name);
}

void COstrelAccountStorage::SetEmail(const IOstrelAccount& account, const char* email)
{
    if (COstrelAccount* listed = Find(account))
        listed->UpdateUserEmail(email);
}

void COstrelAccountStorage::SetSelectableAvatarUrl(const IOstrelAccount& account, const char* url)
{
    if (COstrelAccount* listed = Find(account))
        listed->UpdateSelectableAvatarUrl(url);
}

void COstrelAccountStorage::SetPassword(const IOstrelAccount& account, const char* password)
{
    if (COstrelAccount* listed = Find(account))
        listed->UpdateUserPassword(password);
}

void COstrelAccountStorage::SetTemporalEmailAndPassword(const IOstrelAccount& account, const char* email,
                                                        const char* password)
{
    if (COstrelAccount* listed = Find(account))
    {
        listed->SetTemporalEmail(email);
        listed->SetTemporalPassword(password);
    }
}

void COstrelAccountStorage::SetTemporalEmail(const IOstrelAccount& account, const char* email)
{
    if (COstrelAccount* listed = Find(account))
        listed->SetTemporalEmail(email);
}

void COstrelAccountStorage::SetTemporalPassword(const IOstrelAccount& account, const char* password)
{
    if (COstrelAccount* listed = Find(account))
        listed->SetTemporalPassword(password);
}

void COstrelAccountStorage::ConsolidateTemporalCredentials(const IOstrelAccount& account, bool valid)
{
    if (COstrelAccount* listed = Find(account))
        listed->ConsolidateTemporalCredentials(valid);
}

void COstrelAccountStorage::DiscardTemporalCredentials(const IOstrelAccount& account)
{
    if (COstrelAccount* listed = Find(account))
        listed->DiscardTemporalCredentials();
}

void COstrelAccountStorage::AddAccountModifiedListener(IOstrelAccountModifiedListener* listener)
{
    mListeners.PushBack(listener);
}

// Takes out one entry per call, so a listener added twice has to be removed twice. An unknown one
// is ignored.
void COstrelAccountStorage::RemoveAccountModifiedListener(IOstrelAccountModifiedListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index >= 0)
        mListeners.RemoveAt(index);
}

// Receives the notices of accounts built with this storage as their listener. It saves first and
// then passes on the flag together with the active account, which need not be the one that
// changed.
void COstrelAccountStorage::OnOstrelAccountModified(bool coreUserIdChanged, const IOstrelAccount&)
{
    if (mLoading)
        return;
    WriteAll();
    // A copy, so that a listener may add or remove listeners from its callback without disturbing
    // the loop.
    const CVector<IOstrelAccountModifiedListener*> listeners = mListeners;
    for (IOstrelAccountModifiedListener* listener : listeners)
        listener->OnOstrelAccountModified(coreUserIdChanged, GetActiveOstrelAccount());
}
} // namespace Morvane
