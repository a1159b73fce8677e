#pragma once

#include "store/access/Access.h"

#include <optional>

namespace store {
class Tdm;
}

namespace store::access {

// Asks a staff member to sign in for an access number: the sign-in window in the
// program, scripted answers in tests. Nothing when the sign-in was refused or cancelled.
class SignInPrompt {
public:
    virtual ~SignInPrompt() = default;
    virtual std::optional<StaffMember> entrar(int acesso) = 0;
};

// Who may do what: the user who opened the program, and a supervisor's sign-in for one
// operation when that user lacks its access number.
class Authorization {
public:
    Authorization(Tdm& dm, SignInPrompt& prompt) : dm_(dm), prompt_(prompt) {}

    // Whether this workstation asks a password at all; set when the program opens.
    bool pedirsenha = true;

    // Without a password the user is 1, "AUTOMATICO"; otherwise whoever signs in.
    bool autoriza(int acesso, bool pedirsenha);
    // The user who opened the program holds `acesso`, or someone signs in for it.
    bool temacesso(int acesso);
    // Opening the program: reads `configs`, signs in for 1300 and, when authorised, makes
    // the signed-in user the one who opened the program.
    bool abreprograma();

private:
    Tdm& dm_;
    SignInPrompt& prompt_;
};

}  // namespace store::access
