#pragma once

// Whether a typed text is acceptable. A text field may own one; the menu definitions choose it by
// type name. Every length counts UTF-8 characters.

namespace Ostrel
{
class IInputValidator
{
public:
    virtual ~IInputValidator() = default;
    virtual bool Validate(const char* text) = 0;
};

// Exactly one at sign, not first; at least one character between it and a later full stop, and at
// least one character after that full stop.
class CEmailValidator : public IInputValidator
{
public:
    bool Validate(const char* text) override;
};

// 4 to 128 characters.
class CPasswordValidator : public IInputValidator
{
public:
    bool Validate(const char* text) override;
};

// 1 to 16 characters after the leading white space, and not a name of the form the backend
// generates for new accounts (a generated prefix followed by digits only).
class CSocialUserNameValidator : public IInputValidator
{
public:
    bool Validate(const char* text) override;
};

// The validator of a menu file's type name ("emailValidator", "passwordValidator",
// "socialUserNameValidator"); null for any other name.
IInputValidator* CreateInputValidator(const char* typeName);
} // namespace Ostrel
