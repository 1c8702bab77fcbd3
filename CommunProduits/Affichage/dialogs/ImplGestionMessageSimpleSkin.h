#pragma once
// The simple-message handler of the graphical application: it picks the skinned box that
// fits the kind of message, builds it with the buttons asked for, shows it and gives back
// its modal result.

#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace ImplGestionMessageSimpleSkin {

// The dialog buttons a button set asks for (bits 5 and 8 to 15 ask for nothing).
TKtBDBoutons TraduireBoutons(TypeBoutonsMessageSimple ABoutons);
// What AfficherMessage answers when told to show nothing: 1 for kinds 3 and 4, else 6.
int32_t ResultatParDefaut(TypeMessageSimple AGenre);
// 300, or more for the longest line of ATexte (standard toolkit font) and for ATitre (bold),
// each plus 30.
int32_t LargeurContenu(const String& ATexte, const String& ATitre);
// What the graphical applications do at initialisation: the skinned handler (mode 1) as first
// handler of a stack registered for the message facade; Retirer takes the stack away.
void RecenserPile();
void RetirerPile();

} // namespace ImplGestionMessageSimpleSkin

class TGestionMessageSimpleSkin : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionMessageSimpleSkin, TObjetInterfacable)
public:
    explicit TGestionMessageSimpleSkin(bool ADrapeauCreation);

    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool AAjusterLargeur, bool AModal,
                            TypeMiseEnAttenteMessage AMiseEnAttente,
                            TypeOptionsMessageSimple AOptions) override;
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
                                     TypeOptionsMessageSimple AOptions) override;
    // 1 when created with True, else 0.
    int32_t GetModeGestion() override { return FDrapeauCreation ? 1 : 0; }
    bool GetDrapeauCreation() const { return FDrapeauCreation; }

private:
    bool FDrapeauCreation;
};
