#pragma once
// A message box described by a JSON document that the per-language resource module holds as
// an HTML resource, one per message and language: its HTML text, title, kind, width and
// buttons. The panel reads the document and builds the box, with an HTML viewer as content;
// the help-sheet service shows such boxes by name. The documents are resources of type RT_HTML.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"

#include <cstdint>

class TKtHTMLViewer;
class TStream;

namespace KtCadreTraductionEditeur {

// The document's members, once read; the defaults of an absent member.
struct TypeDocumentTraduction {
    String Html;
    String Titre;
    int32_t Type = 4;
    int32_t Largeur = 800;
    int32_t Hauteur = 600;
    TKtBDBoutons Boutons{KtBFermer};
};

// Raises Exception on a text that is not a JSON object and on a member of the wrong type.
// "boutons": a number or a text of 0 to 4294967295, bit n standing for button n; another
// text reads as no button.
TypeDocumentTraduction LireDocument(const String& ATexte);
// A stream's whole text: byte-order mark detected, UTF-8 otherwise.
String LireTexteFlux(TStream& AFlux);
// The set of a 32-bit mask (bits beyond the last button ignored).
TKtBDBoutons BoutonsDepuisMasque(uint32_t AMasque);
// The named document: the translation in the resource instance of the program (the language
// module once attached) when it is there, readable and has an HTML text, else the program's
// own (French) one. False when that one has no text or no HTML text. EResNotFound when
// neither exists, the parser's error when the French one is unreadable.
bool LireDocumentRessource(const String& ANom, TypeDocumentTraduction& ADocument);
// The content height is limited to this, at 96 dpi.
constexpr int32_t HauteurMaximale96 = 768;

} // namespace KtCadreTraductionEditeur

class TKtTraductionEditeur : public TKtSkinPanel {
    KT_CLASSE(TKtTraductionEditeur, TKtSkinPanel)
public:
    explicit TKtTraductionEditeur(TComponent* AOwner);
    // The viewer (when the panel still owns it), then the box.
    ~TKtTraductionEditeur() override;

    // Builds the box of the named document (LireDocumentRessource); nothing when it has no
    // HTML text.
    void AfficherRessource(const String& ANomRessource);
    // Reads the stream whole (byte-order mark detected, UTF-8 otherwise) and builds the box;
    // an empty text builds nothing, a kind outside 1 to 4 builds the viewer but no box.
    void ChargerJson(TStream& AFlux);

    uint8_t Type() const { return FType; }
    TKtHTMLViewer* Visualiseur() const { return FVisualiseur; }
    TKtCustomBoiteDeDialogue* BoiteDeDialogue() const { return FBoiteDeDialogue; }
    const String& NomRessource() const { return FNomRessource; }

private:
    void Liberer();
    void Construire(KtCadreTraductionEditeur::TypeDocumentTraduction ADocument);
    void CreerVisualiseur(const String& AHtml, int32_t ALargeur, int32_t AHauteurMax);
    void CreerBoite(const KtCadreTraductionEditeur::TypeDocumentTraduction& ADocument,
                    int32_t ALargeur);

    uint8_t FType = 4;
    TKtHTMLViewer* FVisualiseur = nullptr;
    TKtCustomBoiteDeDialogue* FBoiteDeDialogue = nullptr;
    String FNomRessource;
};
