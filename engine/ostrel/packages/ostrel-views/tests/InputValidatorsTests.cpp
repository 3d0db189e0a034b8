#include "Ostrel/InputValidators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct SCase
{
    std::string text;
    bool valid;
};

void Check(Ostrel::IInputValidator& validator, const std::initializer_list<SCase>& cases)
{
    for (const SCase& c : cases)
    {
        EXPECT_EQ(validator.Validate(c.text.c_str()), c.valid) << "'" << c.text << "'";
    }
}
} // namespace

TEST(InputValidatorEmail, AcceptsOneAtSignWithTextBeforeAndAFullStopWithTextAfter)
{
    Ostrel::CEmailValidator email;
    Check(email, {
                     {"a@b.c", true},
                     {"a b@c.d", true}, // spaces are characters like any other
                     {"a@..c", true},   // the character right after the at sign may be a full stop
                     {"a@b.c.", true},  // a further full stop at the very end
                     {"\xC3\xA9@\xC3\xA9.\xC3\xA9", true},
                     {"", false},
                     {"@b.c", false},
                     {"a@bc", false}, // no full stop after the at sign
                     {"a@b.", false}, // nothing after the full stop
                     {"a@.c", false}, // a full stop, then the letter and the end
                     {"a@b@c.d", false},
                     {"a@b.c@d", false},
                     {"a@", false},
                 });
    EXPECT_FALSE(email.Validate(nullptr));
}

TEST(InputValidatorPassword, CountsCharactersNotBytes)
{
    Ostrel::CPasswordValidator password;
    Check(password, {
                        {"abc", false},
                        {"abcd", true},
                        {std::string(128, 'x'), true},
                        {std::string(129, 'x'), false},
                        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}, // four two-byte characters, 8 bytes
                        {"\xC3\xA9\xC3\xA9\xC3\xA9", false},
                    });
    EXPECT_FALSE(password.Validate(nullptr));
}

TEST(InputValidatorSocialUserName, RefusesGeneratedNamesAndLengthsOutsideOneToSixteen)
{
    Ostrel::CSocialUserNameValidator name;
    Check(name, {
                    {"velk123", false},
                    {"u42", false},
                    {"velk", true}, // the bare prefix
                    {"u", true},
                    {"velk12a", true}, // a letter after the prefix
                    {"u4x2", true},
                    {"Velk123", true}, // the prefix in another letter case
                    {"U42", true},
                    {"   abcd", true},        // leading spaces are skipped
                    {"\t\n\f\rvelk1", false}, // the rule applies after the skipped white space
                    {"\vabc", true},          // a vertical tab is not skipped: it is part of the name
                    {"abcd  ", true},         // trailing spaces stay part of the name
                    {std::string(16, 'a'), true},
                    {std::string(17, 'a'), false},
                    {"   ", false},
                    {"", false},
                    {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                     true}, // 16 two-byte characters
                });
    EXPECT_FALSE(name.Validate(nullptr));
}

TEST(InputValidatorFactory, MakesTheValidatorOfEachTypeNameAndNoneForOthers)
{
    std::unique_ptr<Ostrel::IInputValidator> email(Ostrel::CreateInputValidator("emailValidator"));
    std::unique_ptr<Ostrel::IInputValidator> password(Ostrel::CreateInputValidator("passwordValidator"));
    std::unique_ptr<Ostrel::IInputValidator> name(Ostrel::CreateInputValidator("socialUserNameValidator"));
    EXPECT_NE(dynamic_cast<Ostrel::CEmailValidator*>(email.get()), nullptr);
    EXPECT_NE(dynamic_cast<Ostrel::CPasswordValidator*>(password.get()), nullptr);
    EXPECT_NE(dynamic_cast<Ostrel::CSocialUserNameValidator*>(name.get()), nullptr);
    EXPECT_EQ(Ostrel::CreateInputValidator("EmailValidator"), nullptr);
    EXPECT_EQ(Ostrel::CreateInputValidator(nullptr), nullptr);
}
