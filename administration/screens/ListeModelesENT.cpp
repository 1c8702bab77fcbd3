#include "administration/screens/ListeModelesENT.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "foundation/declarations/Type_ModeleConfigENT.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Couleurs.h"

namespace ListeModelesENT {

void Remplir(TKtComboBox& AListe, const TypeInfosModelesConfiguration& AModeles) {
    if (AModeles.Modeles.empty()) return;
    AListe.SetSorted(true);
    for (const TypeModeleConfigENT& m : AModeles.Modeles)
        AListe.Items()->AddObject(m.Libelle,
                                  EntierVersObjet(static_cast<int32_t>(m.IDModeleConfig)));
    AListe.SetSorted(false);
}

void Selectionner(TKtComboBox& AListe, uint32_t AId) {
    AListe.SetItemIndex(AListe.Items()->IndexOfObject(EntierVersObjet(static_cast<int32_t>(AId))));
}

uint32_t Choisi(TKtComboBox& AListe) {
    const int32_t i = AListe.ItemIndex();
    if (i < 0) return 0;
    return static_cast<uint32_t>(ObjetVersEntier(AListe.Items()->Objects(i)));
}

String AfficherModele(const TypeInfosModelesConfiguration& AModeles, uint32_t AId,
                      TKtLabel& ADescription, TKtLabel& ADocumentation) {
    String documentation;
    for (const TypeModeleConfigENT& m : AModeles.Modeles) {
        if (m.IDModeleConfig != AId) continue;
        if (ADescription.Caption() != m.Description) ADescription.SetCaption(m.Description);
        ADescription.SetVisible(!m.Description.empty());
        documentation = m.URLDocumentation;
    }
    ADocumentation.SetHint(documentation);
    ADocumentation.SetShowHint(!documentation.empty());
    ADocumentation.SetVisible(!documentation.empty());
    return documentation;
}

void AfficherImageActualiser(TKtFlatBoutonImage& ABouton) {
    const String nom = u"BtnActualiser";
    try {
        TKtPngImage essai;
        essai.LoadFromResourceNameNoDPI(nom);
    } catch (const Exception&) {
        ABouton.SetGlyphe(C_icon_refresh, clNone);
        return;
    }
    ABouton.SetImageRessource(nom);
}

} // namespace ListeModelesENT
