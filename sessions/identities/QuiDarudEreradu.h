#pragma once
// The identity of a party connected to the console's administration services.

#include "foundation/declarations/Qui.h"

#include <cstdint>

class TQuiDarudEreradu : public TQui {
    KT_CLASSE(TQuiDarudEreradu, TQui)
public:
    explicit TQuiDarudEreradu(int32_t AIdent) : FIdent(AIdent) {}

    int32_t GetIdent() override { return FIdent; }
    int32_t GetIdentComplementaire() override { return 0; }
    uint8_t GetGenre() override { return 255; }
    String GetLibelle(Integer AFormat) override;
    TypeLoginOffusque GetLogin() override;
    TypeMotDePasseOffusque GetMotDePasse() override;

private:
    int32_t FIdent;
};
