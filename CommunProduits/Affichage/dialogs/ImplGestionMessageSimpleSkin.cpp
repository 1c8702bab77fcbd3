/*
 * Turns a request for a simple message into a skinned dialog box and answers with its modal
 * result. The kind of message picks the box class, from one of three families: boxes around a
 * caller's control, boxes with text, and boxes with text and a delay. The button bits are
 * translated first, the box is then created and configured, and Montrer shows it and settles who
 * frees it. RecenserPile puts a handler of this class in a stack and registers the stack;
 * RetirerPile removes that registration.
 */
#include "CommunProduits/Affichage/dialogs/ImplGestionMessageSimpleSkin.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/text/RetourChariot.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <array>
#include <memory>

KT_DEFINIR_CLASSE(TGestionMessageSimpleSkin, TObjetInterfacable, IGestionMessageSimple)

namespace {

// Pairs a bit position, not a mask, with its button: TraduireBoutons shifts 1 by Bit to test it.
struct TBitBouton {
    uint8_t Bit;
    TKtBDBouton Bouton;
};
// Bit 3 is read apart: OK with Cancel alone, else Close.
constexpr std::array<TBitBouton, 6> BitsBoutons = {{
    {0, KtBYes},
    {1, KtBNo},
    {2, KtBCancel},
    {4, KtBRetry},
    {6, KtBYesToAll},
    {7, KtBNoToAll},
}};
// 12 is 8 + 4, that is bits 3 and 2 and no other.
constexpr TypeBoutonsMessageSimple AnnulerEtValider = 12;

// Kinds whose text boxes are created without a title, so AppliquerTextes has to set it afterwards.
// The other kinds receive the title at creation; a kind moved from one group to the other must
// change in both places.
bool GenreAvecTitre(TypeMessageSimple AGenre) {
    return AGenre == 0 || AGenre == 1 || AGenre == 3;
}

// A box with no reference form belongs to the application, so that it is freed in the end.
TComponent* Proprietaire() {
    // The reference form comes first, so that a box shown without AModal is freed with that form
    // at the latest.
    if (TCustomForm* forme = TrouverFormeReference(nullptr)) return forme;
    return Application;
}

// The content control's alignment and parent, given back whatever happens.
class TGardeControle {
public:
    // Reads the alignment and parent at construction, so it must be built before a box takes the
    // control over.
    explicit TGardeControle(TControl* AControle)
        : FControle(AControle), FAlign(AControle->Align()), FParent(AControle->Parent()) {}
    ~TGardeControle() {
        FControle->SetAlign(FAlign);
        FControle->SetParent(FParent);
    }
    TGardeControle(const TGardeControle&) = delete;
    TGardeControle& operator=(const TGardeControle&) = delete;

private:
    TControl* FControle;
    TAlign FAlign;
    TWinControl* FParent;
};

// Frees a box on leaving when it was shown modally.
struct TLiberation {
    void operator()(TKtCustomBoiteDeDialogue* ABoite) const { ABoite->Free(); }
};
using TBoite = std::unique_ptr<TKtCustomBoiteDeDialogue, TLiberation>;

// A box shown without AModal is left to its owner; on an exception it is freed all the same.
int32_t Montrer(TBoite& ABoite, bool AModal) {
    ABoite->Afficher(AModal);
    const int32_t resultat = TKtCustomBoiteDeDialogue::ResultatModal(ABoite->BoutonPresse());
    // Release comes last: an exception while showing the box or reading its result still frees it
    // through ABoite. After a modal showing the pointer is kept, and the box is freed when the
    // caller's scope ends, once the result has been read.
    if (!AModal) ABoite.release();
    return resultat;
}

// Kinds 0 and 3 share a box that takes neither the buttons nor the title, so both arguments are
// ignored for them. Kind 4 takes the title without the buttons, and any kind not listed gets the
// general box with both.
TKtCustomBoiteDeDialogue* CreerBoiteControle(TypeMessageSimple AGenre, TComponent* AOwner,
                                             TKtBDBoutons ABoutons, const String& ATitre,
                                             TControl* AControle) {
    switch (AGenre) {
    case 0:
    case 3:
        return Creer<TKtInformation>(AOwner, AControle);
    case 1:
        return Creer<TKtConfirmation>(AOwner, ABoutons, AControle);
    case 4:
        return Creer<TKtMrFiche>(AOwner, ATitre, AControle);
    default:
        return Creer<TKtBoiteDeDialogueGenerale>(AOwner, ABoutons, ATitre, AControle);
    }
}

// Kind 4 has no case of its own here, unlike in CreerBoiteControle, and falls to the general box.
// Each class created here has to implement INCheckBoxable, which AfficherMessage uses without
// testing for null.
TKtCustomBoiteDeDialogue* CreerBoiteNCheckBox(TypeMessageSimple AGenre, TComponent* AOwner,
                                              TKtBDBoutons ABoutons, const String& ATitre) {
    switch (AGenre) {
    case 0:
    case 3:
        return Creer<TKtInformationNCheckBox>(AOwner);
    case 1:
        return Creer<TKtConfirmationNCheckBox>(AOwner, ABoutons);
    default:
        return Creer<TKtSkinBoiteDeDialogueNCheckBox>(AOwner, ABoutons, ATitre);
    }
}

// Follows the same choice by kind as CreerBoiteNCheckBox. These classes must implement IDelai as
// well as INCheckBoxable, since AfficherMessageAvecDelai uses both without testing for null.
TKtCustomBoiteDeDialogue* CreerBoiteAvecDelai(TypeMessageSimple AGenre, TComponent* AOwner,
                                              TKtBDBoutons ABoutons, const String& ATitre) {
    switch (AGenre) {
    case 0:
    case 3:
        return Creer<TKtInformationNCheckBoxAvecDelai>(AOwner);
    case 1:
        return Creer<TKtConfirmationNCheckBoxAvecDelai>(AOwner, ABoutons);
    default:
        return Creer<TKtSkinBoiteDeDialogueNCheckBoxAvecDelai>(AOwner, ABoutons, ATitre);
    }
}

template <class I>
I* Interface(TKtCustomBoiteDeDialogue* ABoite) {
    // A cast across to an interface the box's base class need not declare; it gives null when the
    // actual box does not implement it.
    return dynamic_cast<I*>(ABoite);
}

void AppliquerMiseEnAttente(TKtCustomBoiteDeDialogue* ABoite,
                            TypeMiseEnAttenteMessage AMiseEnAttente) {
    // 1 sets the flag to false and 2 sets it to true; other values leave the box with its own
    // setting, as does a box that is not IGestionEmpilable.
    if (AMiseEnAttente != 1 && AMiseEnAttente != 2) return;
    if (auto* empilable = Interface<IGestionEmpilable>(ABoite))
        empilable->SetMiseEnAttente(AMiseEnAttente == 2);
}

void AppliquerTextes(INCheckBoxable* ACheck, TypeMessageSimple AGenre, const String& ATexte,
                     const String& ATitre, TypeOptionsMessageSimple AOptions) {
    if (GenreAvecTitre(AGenre)) ACheck->SetTitreMessage(ATitre);
    // Chosen before the text is set, so the text arrives with its display mode already known.
    if (AOptions & omsTexteHtml) ACheck->SetDisplayHTML(true);
    ACheck->SetTexteMessage(ATexte);
}

} // namespace

namespace ImplGestionMessageSimpleSkin {

TKtBDBoutons TraduireBoutons(TypeBoutonsMessageSimple ABoutons) {
    TKtBDBoutons resultat;
    for (const TBitBouton& b : BitsBoutons)
        if (ABoutons & (1u << b.Bit)) resultat.Inclure(b.Bouton);
    // The whole set is compared, not just bits 2 and 3. 12 gives Cancel and OK; 8 gives Close
    // alone; 14 (bits 1, 2 and 3) gives No, Cancel and Close, because another button is present.
    if (ABoutons & (1u << 3)) resultat.Inclure(ABoutons == AnnulerEtValider ? KtBOK : KtBFermer);
    return resultat;
}

int32_t ResultatParDefaut(TypeMessageSimple AGenre) {
    return AGenre == 3 || AGenre == 4 ? 1 : 6;
}

int32_t LargeurContenu(const String& ATexte, const String& ATitre) {
    TFont police;
    KtJeuxCouleurs::InitialiserPoliceMoyenne(&police);
    int32_t largeur = 300;
    // With every line break reduced to a single LF, the loop can search for one character and step
    // over it by adding 1.
    const String texte = RetourChariot::AjusterRetoursLigneStyle(ATexte, tlbsLF);
    size_t debut = 0;
    // The bound is inclusive so that an empty text, or the empty line after a final break, is
    // still one pass. For "ab", LF, "cd" (size 5) the passes cover 0 to 2 and 3 to 5; debut then
    // becomes 6 and the loop ends.
    while (debut <= texte.size()) {
        size_t fin = texte.find(u'\n', debut);
        if (fin == String::npos) fin = texte.size();
        // A line measuring 250 gives 280 and leaves the minimum of 300 in force; one measuring 310
        // raises the width to 340.
        largeur = std::max(largeur, TKtRetaillageObjet::LargeurTexteSelonPolice(
                                        &police, texte.substr(debut, fin - debut)) +
                                        30);
        debut = fin + 1;
    }
    // The same font object serves for the title, so bold may be set only once all the text lines
    // have been measured.
    police.SetStyle(TFontStyles{fsBold});
    return std::max(largeur, TKtRetaillageObjet::LargeurTexteSelonPolice(&police, ATitre) + 30);
}

void RecenserPile() {
    Ref<IGestionMessageSimple> gestion(Creer<TGestionMessageSimpleSkin>(true));
    // The stack receives its handler at creation, so it already has one when it is registered on
    // the next line.
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                        pile.Get());
}

void RetirerPile() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
}

} // namespace ImplGestionMessageSimpleSkin

using namespace ImplGestionMessageSimpleSkin;

TGestionMessageSimpleSkin::TGestionMessageSimpleSkin(bool ADrapeauCreation)
    : TObjetInterfacable(true), FDrapeauCreation(ADrapeauCreation) {}

int32_t TGestionMessageSimpleSkin::AfficherMessage(
    bool AAfficher, const String& ATexte, const String& ATitre, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, TControl* AControle, bool AAjusterLargeur, bool AModal,
    TypeMiseEnAttenteMessage AMiseEnAttente, TypeOptionsMessageSimple AOptions) {
    // Leaves before anything is created: with AAfficher false the answer depends on the kind
    // alone.
    if (!AAfficher) return ResultatParDefaut(AGenre);
    const TKtBDBoutons boutons = TraduireBoutons(ABoutons);
    TComponent* proprietaire = Proprietaire();
    if (AControle) {
        // The control goes back before the box (that would free its children) is freed.
        TBoite boite;
        // Built before the box, whose creation receives the control and may change its parent and
        // alignment. On this path the control is the content: the text, width adjustment, hold and
        // option arguments are not used.
        TGardeControle garde(AControle);
        boite.reset(CreerBoiteControle(AGenre, proprietaire, boutons, ATitre, AControle));
        return Montrer(boite, AModal);
    }
    TBoite boite(CreerBoiteNCheckBox(AGenre, proprietaire, boutons, ATitre));
    INCheckBoxable* check = Interface<INCheckBoxable>(boite.get());
    AppliquerMiseEnAttente(boite.get(), AMiseEnAttente);
    // Only the width comes from the text and title; the height passed is the one the box already
    // has.
    if (AAjusterLargeur) boite->SetTailleContenu(LargeurContenu(ATexte, ATitre), boite->Height());
    AppliquerTextes(check, AGenre, ATexte, ATitre, AOptions);
    return Montrer(boite, AModal);
}

int32_t TGestionMessageSimpleSkin::AfficherMessageAvecDelai(
    const String& ATexte, const String& ATitre, int32_t ADelai, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
    TypeOptionsMessageSimple AOptions) {
    TBoite boite(CreerBoiteAvecDelai(AGenre, Proprietaire(), TraduireBoutons(ABoutons), ATitre));
    AppliquerMiseEnAttente(boite.get(), AMiseEnAttente);
    // A delay of 0 leaves the box with the delay it was created with.
    if (ADelai != 0) Interface<IDelai>(boite.get())->SetDelai(ADelai);
    AppliquerTextes(Interface<INCheckBoxable>(boite.get()), AGenre, ATexte, ATitre, AOptions);
    return Montrer(boite, AModal);
}
