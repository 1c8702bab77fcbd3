/*
 * Measures cell texts and builds the HTML of a list's hints. The measures give a text's one-line
 * width and its wrapped height, which the header's test compares with the cell to decide whether a
 * hint is needed. The hint builders return strings that carry the toolkit's HTML marker; a cell
 * text or hint that already has it is unwrapped first and marked again, so markers do not nest. No
 * state is kept between calls.
 */
#include "lists/grid/BullesListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_DblClicColAutoSize,
                    u"Double-cliquer pour redimensionner automatiquement la colonne");

namespace BullesListe {

namespace {
// The grid's base size of the cell font, in points.
constexpr int32_t kTaillePoliceBase = 8;
} // namespace

TMesureTexte MesurerTexte(const String& ATexte, int32_t ALargeurInterieure, int32_t AZoom,
                          int32_t ADpi) {
    TMesureTexte m;
    if (ATexte.empty()) return m;
    TCanvas mesure;
    TFont* police = mesure.Font();
    KtJeuxCouleurs::InitialiserPolice(police, {}, kTaillePoliceBase + AZoom - 1, clWindowText);
    police->SetPixelsPerInch(ADpi);
    // At zoom 1 this is 8 points, at zoom 3 it is 10. Points become pixels through the density, so
    // the size is set again after PixelsPerInch.
    police->SetSize(kTaillePoliceBase + AZoom - 1);
    TRect ligne{0, 0, 0, 0};
    DrawText(mesure, ATexte, ligne, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    m.Largeur = ligne.Width();
    // DT_CALCRECT draws nothing: with DT_WORDBREAK it wraps at the given width and extends the
    // height. The width is held at 1 or more for a cell whose margins leave no room.
    TRect enveloppe{0, 0, std::max(1, ALargeurInterieure), 0};
    DrawText(mesure, ATexte, enveloppe, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    m.HauteurEnveloppee = enveloppe.Height();
    return m;
}

String HtmlHint(const String& ATexte, const TColorsArray& ACouleurs, const TFontStyles* AStyle,
                int32_t ATaillePolice, bool AEchapper, int32_t ATaille) {
    if (Trim(ATexte).empty()) return String();
    String css;
    if (AStyle) css = KtHTMLUtils::StylePolice(*AStyle);
    css += KtHTMLUtils::StyleCouleurs(ACouleurs);
    const String style =
        Format(u"style=\"%s font-size: %dpt;\" overrideftsize", {css, ATaillePolice});
    if (KtHTMLUtils::EstMarqueHtml(ATexte)) {
        int32_t taille = 0;
        const String corps = KtHTMLUtils::RetirerMarqueHtml(ATexte, taille, 0);
        return KtHTMLUtils::MarquerHtml(Format(u"<div %s>%s</div>", {style, corps}), taille);
    }
    const String corps = AEchapper ? KtHTMLUtils::TexteVersHtml(ATexte) : ATexte;
    return KtHTMLUtils::MarquerHtml(Format(u"<div %s>%s</div>", {style, corps}),
                                    AEchapper ? 0 : ATaille);
}

String HintLien(const String& AUrl) {
    // 0xD25214 in blue-green-red order.
    return KtHTMLUtils::MarquerHtml(
        u"<span style=\"color: #1452D2; text-decoration: underline;\">" +
            KtHTMLUtils::EchapperHtml(AUrl) + u"</span>",
        0);
}

int32_t ZoneHintEnPoint(const std::vector<TypeDrawHint>& AZones, const TPoint& APoint,
                        int32_t ALargeurGrille) {
    int32_t derniere = -1;
    for (int32_t i = int32_t(AZones.size()) - 1; i >= 0; --i) {
        TRect r = AZones[size_t(i)].FRect;
        // Clamping leaves a zone that starts past the grid's width empty, so it cannot match. With
        // zones 0, 1 and 2 under the point and the flag on 0 alone, the loop notes 2, then returns
        // 0.
        r.Right = std::min(r.Right, ALargeurGrille);
        if (!PtInRect(r, APoint)) continue;
        if (AZones[size_t(i)].FPicto) return i;
        if (derniere < 0) derniere = i;
    }
    return derniere;
}

String AjouterProceduresPeinture(const String& AHint, const std::vector<String>& AProcedures) {
    if (AProcedures.empty()) return AHint;
    String html;
    if (KtHTMLUtils::EstMarqueHtml(AHint)) {
        int32_t taille = 0;
        // The old marker comes off so that one marker covers the hint and the list together; its
        // size is dropped, since the result is marked with 0.
        html = KtHTMLUtils::RetirerMarqueHtml(AHint, taille, 0) + u"<br/>";
    } else if (!AHint.empty()) {
        html = Format(u"<p>%s</p>", {KtHTMLUtils::TexteVersHtml(AHint)});
    }
    html += u"<b><u>Liste des proc peinture</b></u><ol>";
    for (const String& p : AProcedures)
        html += Format(u"<li>%s</li>", {KtHTMLUtils::EchapperHtml(p)});
    html += u"</ol>";
    return KtHTMLUtils::MarquerHtml(html, 0);
}

} // namespace BullesListe
