/*
 * Turns a JSON description of a message into a dialog box with an HTML viewer inside. The text
 * comes from a stream or from a named resource, looked up in the language module and then in the
 * program; it is decoded, parsed into a TypeDocumentTraduction and passed to Construire. That
 * method creates the viewer at its largest size, measures the laid-out text and then creates the
 * box around it. A new load first drops the previous viewer and box, so pointers obtained earlier
 * from the panel must not be kept.
 */
#include "CommunProduits/Application/KtCadreTraductionEditeur.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/dialogs/KtMessages.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Ecran.h"
#include "serialization/json/JSONUtilitaire.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <limits>
#include <vector>

KT_DEFINIR_CLASSE(TKtTraductionEditeur, TKtSkinPanel)

KT_CHAINE_RESSOURCE(RS_DocumentIllisible, u"Document de traduction illisible");
KT_CHAINE_RESSOURCE(RS_MembreIncorrect_S, u"Membre \"%s\" du document de traduction incorrect");

namespace KtCadreTraductionEditeur {

namespace {

using TypeDocument = TypeDocumentTraduction;

[[noreturn]] void MembreIncorrect(const char16_t* ACle) {
    throw Exception(Format(RS_MembreIncorrect_S, {String(ACle)}));
}

// The member when present; absent members keep their defaults.
const TJSONValue* Membre(const TJSONValue& AObjet, const char16_t* ACle) {
    const auto it = AObjet.find(plateforme::EnUtf8(ACle));
    return it == AObjet.end() ? nullptr : &*it;
}

void LireTexte(const TJSONValue& AObjet, const char16_t* ACle, String& ATexte) {
    if (Membre(AObjet, ACle) && !TJSONUtilitaire::GetStringNative(&AObjet, ACle, ATexte))
        MembreIncorrect(ACle);
}

void LireEntier(const TJSONValue& AObjet, const char16_t* ACle, int32_t& AValeur) {
    Integer v = 0;
    if (!Membre(AObjet, ACle)) return;
    if (!TJSONUtilitaire::GetInteger(&AObjet, ACle, v)) MembreIncorrect(ACle);
    AValeur = v;
}

// A number must be a 32-bit unsigned one; a text that is not gives 0.
void LireBoutons(const TJSONValue& AObjet, TKtBDBoutons& ABoutons) {
    const TJSONValue* m = Membre(AObjet, u"boutons");
    if (!m) return;
    Cardinal masque = 0;
    // The text "6" gives mask 6, hence buttons 1 and 2. A text such as "-1" or "abc" leaves the
    // mask at 0, and the empty set then replaces the default KtBFermer.
    if (m->is_string()) {
        int64_t v = 0;
        String texte;
        TJSONUtilitaire::GetStringNative(&AObjet, u"boutons", texte);
        if (TryStrToInt64(texte, v) && v >= 0 && v <= std::numeric_limits<uint32_t>::max())
            masque = static_cast<Cardinal>(v);
    } else if (!TJSONUtilitaire::GetCardinal(&AObjet, u"boutons", masque)) {
        MembreIncorrect(u"boutons");
    }
    ABoutons = BoutonsDepuisMasque(masque);
}

} // namespace

String LireTexteFlux(TStream& AFlux) {
    // A stream that reports a negative size counts as empty. Reading starts from position 0
    // wherever the caller left the stream.
    std::vector<uint8_t> octets(static_cast<size_t>(std::max<int64_t>(0, AFlux.Size())));
    AFlux.SetPosition(0);
    if (!octets.empty()) AFlux.ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    size_t bom = 0;
    const TEncoding* codage = TEncoding::DetecterPreambule(octets.data(), octets.size(), bom);
    if (!codage) codage = TEncoding::UTF8();
    return codage->GetString(octets.data() + bom, octets.size() - bom);
}

namespace {

// False for an empty text; raises on a text that does not read.
bool LireDocumentModule(plateforme::THandleModule AModule, const String& ANom,
                        TypeDocumentTraduction& ADocument) {
    // The constructor raises when the module has no such resource, so a false result means that
    // the resource exists but holds no text.
    TResourceStream flux(AModule, ANom, RT_HTML);
    const String texte = LireTexteFlux(flux);
    if (texte.empty()) return false;
    ADocument = LireDocument(texte);
    return true;
}

} // namespace

bool LireDocumentRessource(const String& ANom, TypeDocumentTraduction& ADocument) {
    const plateforme::THandleModule programme = plateforme::HandleProgramme();
    const plateforme::THandleModule instance = plateforme::InstanceRessources(programme);
    if (instance != programme) {
        try {
            if (LireDocumentModule(instance, ANom, ADocument) && !ADocument.Html.empty())
                return true;
        } catch (const Exception&) {
            // A missing or unreadable translation: the French document.
        }
    }
    // The failed attempt may have filled ADocument, for instance with a title but no HTML. It is
    // reset so that nothing of the translation remains if the French text is empty. Errors from
    // this second read reach the caller.
    ADocument = {};
    return LireDocumentModule(programme, ANom, ADocument) && !ADocument.Html.empty();
}

// Mask 5 (binary 101) gives buttons 0 and 2. The loop stops at NombreBoutons, so higher bits are
// not turned into button values.
TKtBDBoutons BoutonsDepuisMasque(uint32_t AMasque) {
    TKtBDBoutons boutons;
    for (int32_t n = 0; n < KtBoiteDeDialogue::NombreBoutons; ++n)
        if (AMasque & (1u << n)) boutons.Inclure(static_cast<TKtBDBouton>(n));
    return boutons;
}

TypeDocumentTraduction LireDocument(const String& ATexte) {
    const std::unique_ptr<TJSONValue> json = TJSONUtilitaire::Parse(ATexte);
    if (!json) throw Exception(RS_DocumentIllisible);
    TypeDocument d;
    LireTexte(*json, u"html", d.Html);
    LireTexte(*json, u"titre", d.Titre);
    LireEntier(*json, u"type", d.Type);
    LireEntier(*json, u"width", d.Largeur);
    LireEntier(*json, u"height", d.Hauteur);
    LireBoutons(*json, d.Boutons);
    return d;
}

} // namespace KtCadreTraductionEditeur

namespace {

using KtCadreTraductionEditeur::LireTexteFlux;
using KtCadreTraductionEditeur::TypeDocumentTraduction;

// Multiplies before dividing to keep the integer precision: 800 at 144 dpi is 800 * 144 / 96 =
// 1200.
int32_t Echelle(int32_t AValeur96) {
    return AValeur96 * Screen->PixelsPerInch() / 96;
}

// The box of a kind, above the reference form; null for another kind.
TKtCustomBoiteDeDialogue* CreerBoiteDuType(const TypeDocumentTraduction& ADocument,
                                           TControl* AContenu) {
    TCustomForm* dessus = TrouverFormeReference(nullptr);
    switch (ADocument.Type) {
    case 1:
        return Creer<TKtBoiteDeDialogueGenerale>(dessus, ADocument.Boutons, ADocument.Titre,
                                                 AContenu);
    case 2:
        return Creer<TKtInformation>(dessus, AContenu);
    case 3:
        return Creer<TKtConfirmation>(dessus, ADocument.Boutons, AContenu);
    case 4:
        return Creer<TKtMrFiche>(dessus, ADocument.Titre, AContenu);
    default:
        return nullptr;
    }
}

} // namespace

TKtTraductionEditeur::TKtTraductionEditeur(TComponent* AOwner) : TKtSkinPanel(AOwner) {}

TKtTraductionEditeur::~TKtTraductionEditeur() {
    Liberer();
}

void TKtTraductionEditeur::Liberer() {
    // The owner is tested before the box is freed, since the box may take the viewer with it. A
    // viewer that belongs to another owner is just forgotten here, and the cleared pointers make a
    // second call do nothing.
    if (FVisualiseur && FVisualiseur->Owner() == this) FVisualiseur->Free();
    FVisualiseur = nullptr;
    if (FBoiteDeDialogue) FBoiteDeDialogue->Free();
    FBoiteDeDialogue = nullptr;
}

void TKtTraductionEditeur::AfficherRessource(const String& ANomRessource) {
    // Stored before Construire, which may put it in the title. The old box goes before the new
    // document is read, so after a reading error the panel has no box.
    FNomRessource = ANomRessource;
    Liberer();
    FType = 4;
    TypeDocumentTraduction document;
    if (KtCadreTraductionEditeur::LireDocumentRessource(ANomRessource, document))
        Construire(std::move(document));
}

void TKtTraductionEditeur::ChargerJson(TStream& AFlux) {
    Liberer();
    FType = 4;
    const String texte = LireTexteFlux(AFlux);
    if (texte.empty()) return;
    Construire(KtCadreTraductionEditeur::LireDocument(texte));
}

void TKtTraductionEditeur::Construire(TypeDocumentTraduction ADocument) {
    FType = static_cast<uint8_t>(ADocument.Type);
    if (OptionsLibrairiesCourantes.EspionStructureKorva)
        ADocument.Titre = u"[" + FNomRessource + u"] " + ADocument.Titre;
    const int32_t largeur = Echelle(ADocument.Largeur);
    CreerVisualiseur(ADocument.Html, largeur, Echelle(KtCadreTraductionEditeur::HauteurMaximale96));
    CreerBoite(ADocument, largeur);
}

void TKtTraductionEditeur::CreerVisualiseur(const String& AHtml, int32_t ALargeur,
                                            int32_t AHauteurMax) {
    FVisualiseur = Creer<TKtHTMLViewer>(this);
    FVisualiseur->SetParentColor(true);
    FVisualiseur->SetAutoScroll(true);
    FVisualiseur->SetCompactMode(true);
    FVisualiseur->Document().SetLineSpacing(lsTiny);
    // The viewer lays out and measures on its zone's canvas, clipped to the zone: it gets the
    // largest size before its text.
    FVisualiseur->SetBounds(0, 0, ALargeur, AHauteurMax);
    FVisualiseur->SetParent(this);
    FVisualiseur->SetHTMLString(AHtml);
}

void TKtTraductionEditeur::CreerBoite(const TypeDocumentTraduction& ADocument, int32_t ALargeur) {
    const int32_t hauteurMax = Echelle(KtCadreTraductionEditeur::HauteurMaximale96);
    // The height is measured for the given width, then capped: at 96 dpi a text 900 high gets 768
    // and the viewer scrolls over the rest.
    const TRect r = FVisualiseur->CalculerTailleDocument(ALargeur, nullptr, false);
    const int32_t hauteur = std::min(r.Height(), hauteurMax);
    FBoiteDeDialogue = CreerBoiteDuType(ADocument, FVisualiseur);
    // For an unknown kind the viewer stays a child of this panel, which still owns it and frees it
    // in Liberer.
    if (!FBoiteDeDialogue) return;
    // The viewer lays out in its width less the room it keeps for its scroll bar.
    const int32_t largeur = r.Width() + FVisualiseur->LargeurBarre() + (Width() - ClientWidth());
    // A measured width of 700 with a 17 pixel bar and 2 pixels of panel border gives 719; without
    // the additions the text could wrap more than it did when measured.
    FBoiteDeDialogue->SetTailleContenu(largeur, hauteur);
    // Given again because the viewer's size has just changed: the layout must match the final
    // size, not the measuring one.
    FVisualiseur->SetHTMLString(ADocument.Html);
}
