#pragma once
// The skin service. At creation it applies the light or dark style (from the program's
// resources, or a file the options name; one that cannot be loaded gives the built-in look
// and a note in the event journal), makes the skin data of kinds 0 and 1 and the two lists
// of colour sets, and, given the application's invoker manager, follows the window
// colour-set change event.

#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/Type_CouleurFenetreEvents.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <map>
#include <memory>
#include <vector>

class TGestionnaireInvocateursMultiples;
template <class T>
class IInvocateurMultiple;

extern const TChaineRessource RS_ArgumentHorsLimites; // "Argument hors limites"
// "Élément introuvable": the serialization context's text, one definition for both.
extern const TChaineRessource RS_ElementIntrouvable;
// "Le thème %0:s n'a pas pu être chargé (%1:s) : l'apparence intégrée est utilisée."
extern const TChaineRessource RS_ThemeNonCharge;

// Orders sets by name: the locale comparison, case- and accent-sensitive.
struct TComparerJeuxCouleurs {
    int Compare(const TJeuxCouleurs& AC1, const TJeuxCouleurs& AC2) const;
    bool operator()(const TJeuxCouleurs& AC1, const TJeuxCouleurs& AC2) const {
        return Compare(AC1, AC2) < 0;
    }
};

class TGestionSkin : public TObjetInterfacable, public virtual IGestionSkin {
    KT_CLASSE(TGestionSkin, TObjetInterfacable)
public:
    // AGestionnaireInvocateurs: null when the application has none.
    explicit TGestionSkin(TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs);
    ~TGestionSkin() override;

    TKtSkinData* GetSkinData(int32_t AGenre) override;
    void AppliquerSkin(TComponent* AComposant, int32_t AGenre) override;
    TJeuxCouleurs GetJeuCouleursSkin(int32_t AGenre) override;
    TJeuxCouleurs GetJeuCouleursGenre(int32_t AGenre) override;
    void SetJeuCouleursGenre(int32_t AGenre, const TJeuxCouleurs& AJeuxCouleurs) override;
    int32_t NombreJeuxCouleurs() override;
    String NomJeuCouleurs(int32_t AIndice) override;
    bool ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeuxCouleurs) override;
    TJeuxCouleurs GetJeuCouleurs(int32_t AIndice) override;
    int32_t NombreJeuxCouleursContrastes() override;
    String NomJeuCouleursContrastes(int32_t AIndice) override;
    bool ChercherJeuCouleursContrastes(const String& ANom, TJeuxCouleurs& AJeuxCouleurs) override;
    TJeuxCouleurs GetJeuCouleursContrastes(int32_t AIndice) override;
    TJeuxCouleurs GetJeuCouleursAnimation() override;
    void SetJeuCouleursAnimation(const TJeuxCouleurs& AJeuxCouleurs) override;
    TProgressionAnimation GetTypeAnimation() override;
    void SetTypeAnimation(TProgressionAnimation ATypeAnimation) override;

    // The kind 1 skin data take the set (nothing is repainted here).
    void SurChangementJeuCouleursFenetre(const TJeuxCouleurs& AJeuxCouleurs);

private:
    void EnregistrerSkinData(int32_t AGenre, TKtSkinData* ASkinData);

    TJeuxCouleurs FJeuCouleursAnimation;
    std::vector<std::unique_ptr<TKtSkinData>> FSkinDatas;
    std::vector<TJeuxCouleurs> FJeuxCouleurs;
    std::vector<TJeuxCouleurs> FJeuxCouleursContrastes;
    std::map<int32_t, TJeuxCouleurs> FJeuxParGenre;
    Ref<IInvocateurMultiple<TJeuCouleursFenetreChangeEvent>> FInvocateur;
    TProgressionAnimation FTypeAnimation = atComboPapillon;
};

namespace ImplGestionSkin {
// Makes the built-in styles known as the program's resources "THEME_KT" and
// "THEME_KTSOMBRE" (type "VCLSTYLE").
void EnregistrerStylesIntegres();
} // namespace ImplGestionSkin
