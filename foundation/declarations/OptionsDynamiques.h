#pragma once
// The attributes of option sets: DeclOption describes an option field, DeclNomOptions
// (on the record type) gives the set's name, and DeclOptionSecrete, beside DeclOption, says
// that the option's value is a secret (a key, a password).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

class DeclOption : public TCustomAttribute {
    KT_CLASSE(DeclOption, TCustomAttribute)
public:
    explicit DeclOption(String ADescription) : FDescription(std::move(ADescription)) {}

    const String& Description() const { return FDescription; }

protected:
    String FDescription;
};

class DeclNomOptions : public DeclOption {
    KT_CLASSE(DeclNomOptions, DeclOption)
public:
    using DeclOption::DeclOption;
};

// Who must read a secret option from its set's file.
enum TypeLecteursSecret : uint8_t {
    lsProprietaire, // the account that saves the set, alone
    lsGroupeSuite,  // also the suite's group: a server account reads what another one saved
};

// The file of a set with such an option is readable by its owner only, or by its owner and
// its group when one of its secrets is read by the suite's group.
class DeclOptionSecrete : public TCustomAttribute {
    KT_CLASSE(DeclOptionSecrete, TCustomAttribute)
public:
    explicit DeclOptionSecrete(TypeLecteursSecret ALecteurs = lsProprietaire)
        : FLecteurs(ALecteurs) {}

    TypeLecteursSecret Lecteurs() const { return FLecteurs; }

private:
    TypeLecteursSecret FLecteurs;
};
