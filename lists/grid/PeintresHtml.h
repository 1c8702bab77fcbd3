#pragma once
// The grid's HTML cells: the shared document every passing HTML text is loaded into, the
// documents cells keep and the grid watches until they are destroyed, the drawing of a
// document in a cell (the selected node shown alone in the selection colour and given its
// colour back at the next paint, searched words, export and measurement), and the row
// heights a text or an HTML text needs at a column width.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IGrillePeintre;
class TPeintresCellules;
class THtmlContent;
class THtmlDocument;
class TBitmap;
class TObject;

class TPeintresHtml {
public:
    // Draw modes of DessinerDocumentHtml.
    enum : int32_t {
        kModeTexte = 0,  // a text loaded for this paint
        kModeCache = 1,  // a cell's document whose selection marks may be kept
        kModeDessin = 2, // the text drawer's fallback: canvas font and colours, no inset
    };

    TPeintresHtml(IGrillePeintre& AGrille, TPeintresCellules& APeintres,
                  std::function<int32_t()> AHauteurLigneDefaut);
    // Unhooks the watched documents, which may outlive the grid.
    ~TPeintresHtml();
    TPeintresHtml(const TPeintresHtml&) = delete;
    TPeintresHtml& operator=(const TPeintresHtml&) = delete;

    // Each gives the rectangle it used; AFond 1: the cell's background is already painted.
    TRect DessinerDocumentHtml(const TRect& ARect, THtmlDocument* ADocument,
                               TListOrmelDrawState AEtat, THtmlContent* ANoeud, int32_t AMode,
                               int32_t AFond);
    TRect DrawStdHTML(const TRect& ARect, const String& AHtml, TListOrmelDrawState AEtat,
                      int32_t AFond);
    TRect DrawStdHTMLCache(const TRect& ARect, THtmlDocument* ADocument, TListOrmelDrawState AEtat,
                           THtmlContent* ANoeud, int32_t AFond);
    // The text drawer's wrapped text with highlighted words, through the shared document.
    void DessinerTexteHtml(const String& AHtml, const TRect& ARect);

    THtmlDocument& PreparerDocumentHtml(const String& AHtml);
    void InitialiserDocumentHtml(THtmlDocument& ADocument);

    int32_t HauteurTexte(int32_t ALargeur, const String& ATexte, TFontStyles AStyle);
    int32_t HauteurHtml(int32_t ALargeur, const String& AHtml);
    // True when the whole document is visible at that width.
    bool MesurerHtml(int32_t ALargeur, const String& AHtml, int32_t& AHauteur);

    // Created on first use.
    std::unique_ptr<THtmlDocument> FDocumentHtml;
    // Cell documents drawn and watched (not owned).
    std::vector<THtmlDocument*> FDocumentsHtml;

private:
    // A canvas with a device, in the grid's font: the document lays text out only there.
    TCanvas& CanvasMesure();
    void SurDestructionDocument(TObject* ADocument);
    void MarquerNoeuds(THtmlDocument& ADocument, bool ASelection, THtmlContent* ANoeud);
    void RendreCouleurNoeud(THtmlDocument& ADocument);

    IGrillePeintre& FGrille;
    TPeintresCellules& FPeintres;
    std::function<int32_t()> FHauteurLigneDefaut;
    std::unique_ptr<TBitmap> FMesure;
};
