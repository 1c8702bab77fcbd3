/*
 * Builds the table of password rules as HTML and loads it into a viewer. Callers fill a
 * TLignesAAfficher with the rules to show and whether each is followed; HtmlContraintes walks the
 * enumeration, keeps the lines present and writes one row for each. The display routine then sizes
 * the viewer and gives it the complete text, so nothing of an earlier table is kept.
 */
#include "sessions/passwords/ViewerContraintesMotDePasse.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

KT_DEFINIR_CLASSE(TViewerContraintesMDP, TKtHTMLViewer)

namespace ViewerContraintesMotDePasse {

KT_CHAINE_RESSOURCE(RS_LeMotDePasseDoit, u"Le mot de passe doit :");
// The only rule text with a placeholder; TexteLigne fills it with the minimum length.
KT_CHAINE_RESSOURCE(RS_ContrainteTaille_D, u"contenir au moins %d caractères");
KT_CHAINE_RESSOURCE(RS_ContrainteChiffre, u"contenir au moins un caractère numérique");
KT_CHAINE_RESSOURCE(RS_ContrainteLettre, u"contenir au moins une lettre");
KT_CHAINE_RESSOURCE(RS_ContrainteSpecial,
                    u"contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)");
KT_CHAINE_RESSOURCE(RS_ContrainteMajMin, u"mélanger des minuscules et des majuscules");
KT_CHAINE_RESSOURCE(RS_ContrainteLogin, u"être différent du nom et de l'identifiant");
KT_CHAINE_RESSOURCE(RS_ContrainteNouveauMDP, u"être différent du mot de passe actuel");
KT_CHAINE_RESSOURCE(RS_DoublonLigne, u"Doublons non autorisés");

namespace {

// The largest height the viewer sizes itself to.
constexpr int32_t kHauteurMaxViewer = 65535;

// Each rule needs its case here: a value without one gives an empty text, and so a row with no
// wording.
String TexteLigne(TLigneAAfficher ALigne, int32_t ATailleMin) {
    switch (ALigne) {
    case Taille:
        return Format(RS_ContrainteTaille_D, {ATailleMin});
    case Chiffre:
        return RS_ContrainteChiffre;
    case Lettre:
        return RS_ContrainteLettre;
    case Special:
        return RS_ContrainteSpecial;
    case MajMin:
        return RS_ContrainteMajMin;
    case Login:
        return RS_ContrainteLogin;
    case NouveauMDP:
        return RS_ContrainteNouveauMDP;
    }
    return {};
}

String Rangee(const String& ATexte, bool AAvecCoche, bool ASuivie) {
    // ASuivie is ignored here; the empty cell, 22 pixels wide, stands where the mark would be.
    if (!AAvecCoche) return u"<tr><td style=\"width: 22px;\"></td><td>" + ATexte + u"</td></tr>";
    return u"<tr><td style=\"vertical-align: top;\">" +
           Format(u"<img style=\"margin-left: 3px; margin-right: 3px;\" resourceid=\"%s\"/>",
                  {String(ASuivie ? u"CocheVerte" : u"CocheCroixRouge")}) +
           u"</td><td>" + ATexte + u"</td></tr>";
}

} // namespace

void TLignesAAfficher::Ajouter(TLigneAAfficher ALigne, bool ASuivie) {
    // emplace leaves an existing entry untouched, so after the error the line keeps its first
    // value.
    if (!FLignes.emplace(ALigne, ASuivie).second) throw EListError(RS_DoublonLigne);
}

bool TLignesAAfficher::Suivie(TLigneAAfficher ALigne) const {
    const auto i = FLignes.find(ALigne);
    // An absent line gives false just like a broken rule; use Contient to tell them apart.
    return i != FLignes.end() && i->second;
}

String HtmlContraintes(int32_t ATailleMinMotDePasse, const TLignesAAfficher& ALignes,
                       TypeAvecCoches AAvecCoches) {
    const bool coches = AAvecCoches.Contient(acAvecCoches);
    String html = Format(u"<div>%s</div>", {String(RS_LeMotDePasseDoit)}) + u"<table>";
    // The bounds rely on Taille being the first enumerator and NouveauMDP the last, with no gaps.
    // A rule added after NouveauMDP would not be shown until the bound is moved. Lines added as
    // Login then Taille still come out with Taille first.
    for (int l = Taille; l <= NouveauMDP; ++l) {
        const auto ligne = static_cast<TLigneAAfficher>(l);
        if (!ALignes.Contient(ligne)) continue;
        html += Rangee(TexteLigne(ligne, ATailleMinMotDePasse), coches, ALignes.Suivie(ligne));
    }
    return html + u"</table>";
}

void AfficherContraintesMotDePasse(TViewerContraintesMDP* AViewer, int32_t ATailleMinMotDePasse,
                                   const TLignesAAfficher& ALignes, TypeAvecCoches AAvecCoches) {
    const String html = HtmlContraintes(ATailleMinMotDePasse, ALignes, AAvecCoches);
    TWinControl* parent = AViewer->Parent();
    // The viewer must exist, but its parent may be null; its own current width then serves.
    AViewer->DefinirTailleAuto(parent ? parent->ClientWidth() : AViewer->Width(),
                               kHauteurMaxViewer);
    AViewer->SetHTMLString(html);
}

} // namespace ViewerContraintesMotDePasse
