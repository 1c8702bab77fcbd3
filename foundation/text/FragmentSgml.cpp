#include "foundation/text/FragmentSgml.h"

#include "foundation/text/Encodage.h"
#include "foundation/text/EntiteSgml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

KT_CHAINE_RESSOURCE(RS_EntiteNonTerminee_S,
                    u"Une entité n'est pas terminée dans la chaîne \"%0:s\".");
KT_CHAINE_RESSOURCE(RS_DifferenceNonTrouvee, u"Erreur de conversion UTF-16 vers UCS-4.");

namespace {

KT_CHAINE_RESSOURCE(RS_ExpressionIncorrecte_S, u"Expression régulière incorrecte : %s");
KT_CHAINE_RESSOURCE(RS_RechercheExpressionEchouee_S,
                    u"La recherche de l'expression régulière a échoué : %s");

const Char* const kMotifBalise = u"<\\/?\\w[^>]*>";

std::mutex gVerrouExpression;
std::optional<TExpressionReguliere> gExpressionBalises;

// Every occurrence, left to right and without overlap, as the run time's replace-all does.
String RemplacerTout(const String& ATexte, std::u16string_view ACherche,
                     std::u16string_view ARemplacement) {
    size_t p = ATexte.find(ACherche);
    if (p == String::npos) return ATexte;
    String r;
    r.reserve(ATexte.size());
    size_t debut = 0;
    while (p != String::npos) {
        r.append(ATexte, debut, p - debut);
        r.append(ARemplacement);
        debut = p + ACherche.size();
        p = ATexte.find(ACherche, debut);
    }
    r.append(ATexte, debut, String::npos);
    return r;
}

bool EstSurrogateHaut(Char c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool EstSurrogateBas(Char c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point at the position and its length in units; a lone surrogate is its own
// code point.
uint32_t CodePointEn(const String& ATexte, size_t i, size_t& ALongueur) {
    const Char c = ATexte[i];
    if (EstSurrogateHaut(c) && i + 1 < ATexte.size() && EstSurrogateBas(ATexte[i + 1])) {
        ALongueur = 2;
        return 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(ATexte[i + 1]) - 0xDC00);
    }
    ALongueur = 1;
    return c;
}

std::vector<uint32_t> CodePoints(const String& ATexte) {
    std::vector<uint32_t> points;
    points.reserve(ATexte.size());
    size_t longueur = 1;
    for (size_t i = 0; i < ATexte.size(); i += longueur)
        points.push_back(CodePointEn(ATexte, i, longueur));
    return points;
}

// Replaces whole code points, so that a lone surrogate never takes half of a pair.
String RemplacerCodePoint(const String& ATexte, uint32_t ACode, const String& ARemplacement) {
    String r;
    r.reserve(ATexte.size());
    size_t longueur = 1;
    for (size_t i = 0; i < ATexte.size(); i += longueur) {
        if (CodePointEn(ATexte, i, longueur) == ACode)
            r += ARemplacement;
        else
            r.append(ATexte, i, longueur);
    }
    return r;
}

// One pass over the text that tests each distinct character once on its own. The encodings
// convert character by character, so this replaces what the loop of first differences
// would, without converting the whole text again for each character.
String RemplacerNonPortes(const String& ATexte, const TEncoding* AEncodage,
                          const TEntitesSgml* AEntites) {
    std::unordered_map<uint32_t, std::optional<String>> remplacements;
    String r;
    r.reserve(ATexte.size());
    size_t longueur = 1;
    for (size_t i = 0; i < ATexte.size(); i += longueur) {
        const uint32_t code = CodePointEn(ATexte, i, longueur);
        auto it = remplacements.find(code);
        if (it == remplacements.end()) {
            const String caractere = ATexte.substr(i, longueur);
            std::optional<String> entite;
            if (Encodage::ConvertirSelonEncodage(caractere, AEncodage) != caractere)
                entite = AEntites->ChercherEntiteParCaractere(code)->GetEntite();
            it = remplacements.emplace(code, std::move(entite)).first;
        }
        if (it->second)
            r += *it->second;
        else
            r.append(ATexte, i, longueur);
    }
    return r;
}

void VerifierTable(const TEntitesSgml* AEntites) {
    if (AEntites == nullptr) throw EArgumentException(plateforme::RS_ArgumentNonValide);
}

} // namespace

// --- TExpressionReguliere ------------------------------------------------------------------

TExpressionReguliere::TExpressionReguliere(const String& AMotif, uint32_t AOptionsCompilation,
                                           uint32_t AOptionsRecherche)
    : FOptionsRecherche(AOptionsRecherche) {
    int erreur = 0;
    FMotif = plateforme::TMotifRegulier(AMotif, AOptionsCompilation, erreur);
    if (!FMotif)
        throw EArgumentException(
            Format(RS_ExpressionIncorrecte_S, {plateforme::MessageErreurRegex(erreur)}));
}

String TExpressionReguliere::Remplacer(const String& ATexte, const String& ARemplacement) const {
    plateforme::TRechercheMotif recherche(FMotif);
    if (!recherche) throw EOutOfMemory(u"Mémoire insuffisante");
    const size_t taille = ATexte.size();
    String r;
    size_t debut = 0;
    while (debut <= taille) {
        const int rc = recherche.Chercher(ATexte, debut, FOptionsRecherche);
        if (rc == plateforme::kRegexAucuneCorrespondance) break;
        if (rc < 0)
            throw Exception(
                Format(RS_RechercheExpressionEchouee_S, {plateforme::MessageErreurRegex(rc)}));
        const size_t trouve = recherche.Debut();
        const size_t fin = recherche.Fin();
        r.append(ATexte, debut, trouve - debut);
        r += ARemplacement;
        if (fin > trouve) {
            debut = fin;
        } else {
            // An empty match (a pattern that allows one): keep the next unit and go on.
            if (trouve < taille) r.push_back(ATexte[trouve]);
            debut = trouve + 1;
        }
    }
    if (debut < taille) r.append(ATexte, debut, String::npos);
    return r;
}

// --- TOptimInitRegEx -----------------------------------------------------------------------

TExpressionReguliere TOptimInitRegEx::RegEx() {
    const std::lock_guard<std::mutex> verrou(gVerrouExpression);
    if (!gExpressionBalises)
        gExpressionBalises.emplace(kMotifBalise, 0u, plateforme::kRegexPasVide);
    return *gExpressionBalises;
}

void TOptimInitRegEx::Liberer() {
    const std::lock_guard<std::mutex> verrou(gVerrouExpression);
    gExpressionBalises.reset();
}

// --- FragmentSgml --------------------------------------------------------------------------

namespace FragmentSgml {

String EchapperTexte(const String& ATexte, Boolean AAvecGuillemets) {
    String r = RemplacerTout(ATexte, u"&", u"&amp;");
    r = RemplacerTout(r, u"<", u"&lt;");
    r = RemplacerTout(r, u">", u"&gt;");
    if (AAvecGuillemets) r = RemplacerTout(r, u"\"", u"&quot;");
    return r;
}

String DesechapperTexte(const String& ATexte, Boolean AAvecGuillemets) {
    String r = AAvecGuillemets ? RemplacerTout(ATexte, u"&quot;", u"\"") : ATexte;
    r = RemplacerTout(r, u"&gt;", u">");
    r = RemplacerTout(r, u"&lt;", u"<");
    return RemplacerTout(r, u"&amp;", u"&");
}

// Each "&" is followed by a known name and the next ";" (else the call raises), so the
// spans "&name;" found by the scan are exactly the occurrences that replacing each recorded
// name everywhere, "&amp;" last, would replace. Writing the result during the scan gives
// that text in one pass.
String DecoderEntites(const String& ATexte, const TEntitesSgml* AEntites,
                      Boolean ASeulementAuDela127) {
    size_t p = ATexte.find(u'&');
    if (p == String::npos) return ATexte;
    VerifierTable(AEntites);
    // Each name met, with its character when it is decoded.
    std::unordered_map<String, std::optional<String>> rencontres;
    rencontres.reserve(10);
    String r;
    r.reserve(ATexte.size());
    size_t debut = 0;
    while (p != String::npos) {
        r.append(ATexte, debut, p - debut);
        const size_t q = ATexte.find(u';', p + 1);
        if (q == String::npos) throw EEntiteSgml(Format(RS_EntiteNonTerminee_S, {ATexte}));
        String nom = ATexte.substr(p + 1, q - p - 1);
        auto it = rencontres.find(nom);
        if (it == rencontres.end()) {
            const Ref<IEntiteSgml> entite = AEntites->ChercherEntiteParNom(nom);
            const uint32_t code = entite->GetCode();
            std::optional<String> caractere;
            // A code point that UTF-16 cannot carry would give an invalid text: the entity
            // stays as written.
            if ((!ASeulementAuDela127 || code > 127) && EntiteSgml::EstCaractereValide(code))
                caractere = entite->GetCaractere();
            it = rencontres.emplace(std::move(nom), std::move(caractere)).first;
        }
        if (it->second)
            r += *it->second;
        else
            r.append(ATexte, p, q - p + 1);
        debut = q + 1;
        p = ATexte.find(u'&', debut);
    }
    r.append(ATexte, debut, String::npos);
    return r;
}

String EncoderCaracteresHorsEncodage(const String& ATexte, const TEncoding* AEncodage,
                                     const TEntitesSgml* AEntites) {
    if (Encodage::ConvertirSelonEncodage(ATexte, AEncodage) == ATexte) return ATexte;
    VerifierTable(AEntites);
    String texte = RemplacerNonPortes(ATexte, AEncodage, AEntites);
    // The first differences, one character at a time, until the text goes through the
    // encoding unchanged; after the pass above this normally ends at once.
    for (;;) {
        const String converti = Encodage::ConvertirSelonEncodage(texte, AEncodage);
        if (converti == texte) return texte;
        const std::vector<uint32_t> points = CodePoints(texte);
        const std::vector<uint32_t> pointsConvertis = CodePoints(converti);
        const size_t n = std::min(points.size(), pointsConvertis.size());
        size_t k = 0;
        while (k < n && points[k] == pointsConvertis[k])
            ++k;
        // An encoding that does not carry ASCII would not carry the entity texts either,
        // and the loop would never end.
        if (k == n || points[k] < 0x80) throw EEntiteSgml(RS_DifferenceNonTrouvee);
        texte = RemplacerCodePoint(texte, points[k],
                                   AEntites->ChercherEntiteParCaractere(points[k])->GetEntite());
    }
}

String SupprimerBalises(const String& ATexte, Boolean ACompacterEspaces) {
    String r = TOptimInitRegEx::RegEx().Remplacer(ATexte, u" ");
    if (!ACompacterEspaces) return r;
    r = RemplacerTout(r, u"  ", u" ");
    return String(Trim(r));
}

void Finaliser() {
    TOptimInitRegEx::Liberer();
}

} // namespace FragmentSgml
