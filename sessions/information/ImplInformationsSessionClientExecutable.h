#pragma once
// The information of an executable client's session.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/information/I_InformationsSession.h"

class TInformationsSessionClientExecutable : public TObjetInterfacable,
                                             public virtual IInformationsSessionClientExecutable {
    KT_CLASSE(TInformationsSessionClientExecutable, TObjetInterfacable)
public:
    TInformationsSessionClientExecutable(TypeProduitKorvaTessaline AProduit,
                                         TypeGenreApplicationKorva AGenreApplication,
                                         const TypeVersion& AVersion, TypeModeDeLogin AModeDeLogin,
                                         const String& ANomPoste, bool AConnexionDirecte,
                                         const TGUID& AIdentifiantPasserelle)
        : TObjetInterfacable(true), FProduit(AProduit), FGenreApplication(AGenreApplication),
          FVersion(AVersion), FModeDeLogin(AModeDeLogin), FNomPoste(ANomPoste),
          FConnexionDirecte(AConnexionDirecte), FIdentifiantPasserelle(AIdentifiantPasserelle) {}

    TypeProduitKorvaTessaline GetProduit() override { return FProduit; }
    TypeGenreApplicationKorva GetGenreApplication() override { return FGenreApplication; }
    TypeVersion GetVersion() override { return FVersion; }
    TypeModeDeLogin GetModeDeLogin() override { return FModeDeLogin; }
    String GetNomPoste() override { return FNomPoste; }
    bool GetConnexionDirecte() override { return FConnexionDirecte; }
    TGUID GetIdentifiantPasserelle() override { return FIdentifiantPasserelle; }
    void DefinirPasserelle(const TGUID& AIdentifiant) override;

private:
    TypeProduitKorvaTessaline FProduit;
    TypeGenreApplicationKorva FGenreApplication;
    TypeVersion FVersion;
    TypeModeDeLogin FModeDeLogin;
    String FNomPoste;
    bool FConnexionDirecte;
    TGUID FIdentifiantPasserelle;
};
