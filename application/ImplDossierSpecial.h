#pragma once
// The special folders: below a base location, the maker's folder "KorvaTessaline", the
// module, the application kind, then "TOUTES VERSIONS" or the version folder by level,
// the country's code, a sub-folder and the instance named on the command line.

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

class IInformationApplication;
class ISurchargeRepertoiresWindows;

extern const TChaineRessource
    RS_CreationRepertoireImpossible_SS; // "Impossible de créer le répertoire « %s » : %s"

class TDossierSpecial : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossierSpecial, TObjetInterfacable)
public:
    // Writes the overrides ASurcharge holds (when given) to the registry, then takes the
    // common-data and documents folders from the registry's overrides, else the platform's.
    explicit TDossierSpecial(IInformationApplication* AInformationApplication,
                             ISurchargeRepertoiresWindows* ASurcharge = nullptr);
    ~TDossierSpecial() override;

    String GetDossier(int32_t ABase, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                      const String& ASousDossier) override;
    // EValeurCheminRefusee when the switch "instance" names anything but one folder name.
    String GetDossierNomme(const String& ANom, int32_t ABase, TypeNiveauDossierSpecial ANiveau,
                           uint8_t AOptions, const String& ASousDossier) override;
    // The versioned folder with the country's level; the application's folder (made, without
    // country) for the maker's tools or without application information.
    String GetDossierInstance() override;
    bool SetDossierInstance(const String& ADossier) override;

private:
    Ref<IInformationApplication> FInformationApplication;
    String FDossierInstance;
    String FDossierCommun;
    String FDossierDocuments;
};
