#pragma once
// The attributes of option sets: DeclOption describes an option field, DeclNomOptions
// (on the record type) gives the set's name.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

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
