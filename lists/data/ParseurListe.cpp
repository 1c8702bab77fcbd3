#include "lists/data/ParseurListe.h"

#include "foundation/text/Chaine.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/FonctionsNationales.h"

#include <cmath>
#include <utility>

namespace {

// The typed text is compared by its beginning only.
constexpr size_t kLongueurRecherche = 20;

String FormeParseur(std::u16string_view ATexte) {
    return Chaine::SupprimerAccents(plateforme::MinusculesUtilisateur(ATexte));
}

// The parser form of an ASCII text, without the normalisers: lower case is the letters'
// own (the casing is not the locale's) and no character decomposes; false otherwise.
bool FormeParseurAscii(std::u16string_view ATexte, String& AForme) {
    for (const Char c : ATexte)
        if (c >= 0x80) return false;
    AForme.assign(ATexte);
    for (Char& c : AForme)
        if (c >= u'A' && c <= u'Z') c = Char(c + (u'a' - u'A'));
    return true;
}

bool EstGenreValeur(TypeDrawCell AGenre) {
    return AGenre == dwNombre || AGenre == dwTime || AGenre == dwDuree || AGenre == dwValTexte;
}

// What the search reads of a full cell record (its parser text is cached in it) and of a
// reduced one.
int32_t LigneDe(const TypeInfosCell& C) {
    return C.FCellPos.Y;
}
TypeDrawCell GenreDe(const TypeInfosCell& C) {
    return C.FDrawCell;
}
double ValeurDe(const TypeInfosCell& C) {
    return C.FValue;
}
const String& SuffixeDe(const TypeInfosCell& C) {
    return C.FSuffix;
}
String TexteDe(TypeInfosCell& C) {
    return C.ToString(iceParseur);
}
int32_t LigneDe(const TCelluleParseur& C) {
    return C.Ligne;
}
TypeDrawCell GenreDe(const TCelluleParseur& C) {
    return C.Genre;
}
double ValeurDe(const TCelluleParseur& C) {
    return C.Valeur;
}
const String& SuffixeDe(const TCelluleParseur& C) {
    return C.Suffixe;
}
const String& TexteDe(const TCelluleParseur& C) {
    return C.Texte;
}
int32_t LigneDe(const TLigneParseur& L) {
    return L.Ligne;
}
TypeDrawCell GenreDe(const TLigneParseur& L) {
    return L.Cellule->Genre;
}
double ValeurDe(const TLigneParseur& L) {
    return L.Cellule->Valeur;
}
const String& SuffixeDe(const TLigneParseur& L) {
    return L.Cellule->Suffixe;
}
const String& TexteDe(const TLigneParseur& L) {
    return L.Cellule->Texte;
}

class TCandidats {
public:
    template <class TCellule>
    void Ajouter(TypeMethodeParseur AMethode, uint8_t APonderation, const TCellule& ACellule,
                 double ADistance, int32_t AProfondeur, bool AAvant) {
        const TMatchParse nouveau{
            AMethode,    APonderation, LigneDe(ACellule), std::fabs(ADistance),
            AProfondeur, AAvant,       GenreDe(ACellule)};
        for (TMatchParse& c : FListe) {
            if (c.Methode != AMethode) continue;
            const bool remplacer =
                nouveau.Profondeur > c.Profondeur ||
                (nouveau.Profondeur == c.Profondeur && nouveau.Distance < c.Distance) ||
                (nouveau.Profondeur == c.Profondeur && nouveau.Distance == c.Distance && !c.Avant);
            if (remplacer) {
                const uint8_t ponderation = c.Ponderation;
                c = nouveau;
                c.Ponderation = ponderation;
            }
            return;
        }
        FListe.push_back(nouveau);
    }

    // The cell's text (parser form) against the searched one: true when it begins with it;
    // otherwise, when asked, the first differing character gives an apOrd candidate.
    template <class TCellule>
    bool Comparer(const String& AChaine, const String& ACherche, uint8_t APonderation,
                  bool AApproche, const TCellule& ACellule) {
        if (AChaine.empty() || ACherche.empty()) return false;
        if (AChaine.starts_with(ACherche)) {
            Ajouter(apStartsWith, 4, ACellule, 0, 0, false);
            return true;
        }
        if (!AApproche) return false;
        for (size_t k = 0; k < AChaine.size() && k < ACherche.size(); ++k) {
            if (AChaine[k] == ACherche[k]) continue;
            Ajouter(apOrd, APonderation, ACellule,
                    static_cast<double>(AChaine[k]) - static_cast<double>(ACherche[k]),
                    static_cast<int32_t>(k + 1), ACherche[k] < AChaine[k]);
            break;
        }
        return false;
    }

    bool Vide() const { return FListe.empty(); }
    bool AvecPonderation(uint8_t APonderation) const {
        for (const TMatchParse& c : FListe)
            if (c.Ponderation == APonderation) return true;
        return false;
    }
    const std::vector<TMatchParse>& Liste() const { return FListe; }

private:
    std::vector<TMatchParse> FListe;
};

// The date typed in a date column, completed from the base date; 0 when it is none.
template <class TCellule>
double DateCherchee(const String& ACherche, std::span<TCellule> ACellules) {
    Word annee = 0, mois = 0, jour = 0;
    if (!DateFormat::DecoderDatePartielle(ACherche, annee, mois, jour)) return 0;
    TDateTime base = plateforme::MaintenantLocal();
    for (const TCellule& c : ACellules)
        if (GenreDe(c) == dwDate && ValeurDe(c) > 0) {
            base = ValeurDe(c);
            break;
        }
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(base);
    int a = annee == 0 ? e.Annee : annee;
    if (a < 100) a += (e.Annee / 100) * 100;
    const plateforme::TElementsDateHeure voulue{a, mois == 0 ? e.Mois : mois, jour};
    if (!plateforme::ElementsDateHeureValides(voulue)) return 0;
    return plateforme::DateTimeDepuisElements(voulue.Annee, voulue.Mois, voulue.Jour, 0, 0, 0, 0);
}

template <class TCellule>
TMatchParse Chercher(const String& ATexte, std::span<TCellule> ACellules, TypeDrawCell ATypeCell) {
    TMatchParse resultat{apPire, 0, -1, 0, 0, true, dwDefault};
    // Cut without splitting a surrogate pair.
    const String cherche = plateforme::DebutSansScinder(FormeParseur(ATexte), kLongueurRecherche);
    TypeInfosCell r;
    r.CreateDepuisChaine(cherche);
    const bool valeurTapee = EstGenreValeur(r.FDrawCell);
    const double dateCherchee = ATypeCell == dwDate ? DateCherchee(cherche, ACellules) : 0;

    TCandidats candidats;
    int32_t repli = -1;
    for (size_t i = 0; i < ACellules.size(); ++i) {
        TCellule& c = ACellules[i];
        const auto position = static_cast<int32_t>(i);
        bool decisive = false;
        switch (ATypeCell) {
        case dwNombre:
        case dwTime:
        case dwDuree:
            if (ValeurDe(c) == r.FValue) {
                candidats.Ajouter(apValeur, 4, c, 0, 0, false);
                decisive = true;
            } else if (ValeurDe(c) > r.FValue) {
                if (candidats.Vide())
                    candidats.Ajouter(apValeurPresque, 3, c, ValeurDe(c) - r.FValue, 0, true);
                decisive = true;
            } else if (valeurTapee) {
                repli = position;
            }
            break;
        case dwDate:
            if (ValeurDe(c) == dateCherchee) {
                candidats.Ajouter(apValeur, 4, c, 0, 0, false);
                decisive = true;
            } else if (ValeurDe(c) > dateCherchee) {
                candidats.Ajouter(apValeurPresque, 3, c, ValeurDe(c) - r.FValue, 0, true);
                decisive = true;
            }
            break;
        case dwValTexte:
            if (ValeurDe(c) > r.FValue) {
                if (candidats.Vide())
                    candidats.Ajouter(apValeurTextePresque, 3, c, ValeurDe(c) - r.FValue, 0, true);
                decisive = true;
            } else if (ValeurDe(c) == r.FValue && r.FSuffix.empty()) {
                candidats.Ajouter(apValeur, 4, c, 0, 0, false);
                decisive = true;
            } else if (ValeurDe(c) == r.FValue &&
                       candidats.Comparer(FormeParseur(SuffixeDe(c)), r.FSuffix, 4, true, c)) {
                decisive = true;
            } else if (valeurTapee) {
                repli = position;
            }
            break;
        default:
            decisive = candidats.Comparer(TexteDe(c), cherche, 4, true, c);
            break;
        }
        if (decisive) break;
        if (GenreDe(c) == r.FDrawCell) repli = position;
    }

    if (!candidats.AvecPonderation(4))
        for (TCellule& c : ACellules)
            if (candidats.Comparer(TexteDe(c), cherche, 4, false, c)) break;
    if (candidats.Vide() && repli >= 0)
        candidats.Ajouter(apPire, 1, ACellules[static_cast<size_t>(repli)],
                          static_cast<double>(ACellules.size()), 0, false);

    resultat.Ponderation = 0;
    resultat.Distance = 2.0 * static_cast<double>(ACellules.size());
    for (const TMatchParse& c : candidats.Liste()) {
        const bool prendre =
            resultat.Distance > c.Distance ||
            (resultat.Profondeur > 0 && resultat.Profondeur < c.Profondeur) ||
            (resultat.Distance == c.Distance && !resultat.Avant && !c.Avant) ||
            (resultat.Distance != c.Distance && resultat.Ponderation < c.Ponderation);
        if (prendre) resultat = c;
    }
    return resultat;
}

} // namespace

TCelluleParseur TCelluleParseur::De(TypeInfosCell& ACellule) {
    TCelluleParseur c{ACellule.FCellPos.Y, ACellule.FDrawCell, ACellule.FValue, ACellule.FSuffix,
                      String()};
    // A plain text is its own whole display text: the record's joining of parts would give
    // it back unchanged.
    const String* direct = ACellule.FStringForParseur.empty() ? ACellule.TexteDirect() : nullptr;
    if (!direct || !FormeParseurAscii(*direct, c.Texte)) c.Texte = ACellule.ToString(iceParseur);
    return c;
}

uint32_t TCellulesParNumero::Place(Cardinal ANumero) const {
    if (ANumero >= FBase && ANumero - FBase < FProches.size()) return FProches[ANumero - FBase];
    if (FEloignes.empty()) return 0;
    const auto i = FEloignes.find(ANumero);
    return i == FEloignes.end() ? 0 : i->second;
}

void TCellulesParNumero::Placer(Cardinal ANumero, uint32_t APlace) {
    if (ANumero >= FBase && ANumero - FBase < FProches.size()) {
        FProches[ANumero - FBase] = APlace;
    } else if (APlace) {
        FEloignes[ANumero] = APlace;
    } else {
        FEloignes.erase(ANumero);
    }
}

void TCellulesParNumero::Preparer(Cardinal AMin, Cardinal AMax, size_t ANombre) {
    if (AMax < AMin) return;
    const uint64_t etendue = uint64_t(AMax) - AMin + 1;
    // An offset table at most four times the numbers asked for (and a few thousand more).
    if (etendue > 4 * uint64_t(ANombre) + 4096) return;
    if (AMin >= FBase && uint64_t(AMax) - FBase < FProches.size()) return;
    // A new offset table over these numbers; the kept ones outside it go to the hash.
    std::vector<uint32_t> proches(size_t(etendue), 0);
    std::unordered_map<Cardinal, uint32_t> eloignes;
    const auto ranger = [&](Cardinal ANumero, uint32_t APlace) {
        if (!APlace) return;
        if (ANumero >= AMin && ANumero <= AMax)
            proches[ANumero - AMin] = APlace;
        else
            eloignes[ANumero] = APlace;
    };
    for (size_t i = 0; i < FProches.size(); ++i)
        ranger(FBase + Cardinal(i), FProches[i]);
    for (const auto& [numero, place] : FEloignes)
        ranger(numero, place);
    FBase = AMin;
    FProches.swap(proches);
    FEloignes.swap(eloignes);
}

const TCelluleParseur* TCellulesParNumero::Trouver(Cardinal ANumero) const {
    const uint32_t place = Place(ANumero);
    return place ? &FCellules[place - 1] : nullptr;
}

const TCelluleParseur* TCellulesParNumero::Garder(Cardinal ANumero, TCelluleParseur ACellule) {
    uint32_t place = Place(ANumero);
    if (!place) {
        if (!FLibres.empty()) {
            place = FLibres.back();
            FLibres.pop_back();
        } else {
            FCellules.emplace_back();
            place = uint32_t(FCellules.size());
        }
        Placer(ANumero, place);
    }
    TCelluleParseur& c = FCellules[place - 1];
    c = std::move(ACellule);
    return &c;
}

void TCellulesParNumero::Oublier(std::span<const Cardinal> ANumeros) {
    for (const Cardinal n : ANumeros) {
        const uint32_t place = Place(n);
        if (!place) continue;
        FCellules[place - 1] = TCelluleParseur();
        FLibres.push_back(place);
        Placer(n, 0);
    }
}

void TCellulesParNumero::Vider() {
    // The room goes too: a million kept cells weigh tens of megabytes.
    std::deque<TCelluleParseur>().swap(FCellules);
    std::vector<uint32_t>().swap(FLibres);
    std::vector<uint32_t>().swap(FProches);
    std::unordered_map<Cardinal, uint32_t>().swap(FEloignes);
    FBase = 0;
}

namespace ParseurListe {

TMatchParse ChercherLigne(const String& ATexte, std::span<TypeInfosCell> ACellules,
                          TypeDrawCell ATypeCell) {
    return Chercher(ATexte, ACellules, ATypeCell);
}

TMatchParse ChercherLigne(const String& ATexte, std::span<const TCelluleParseur> ACellules,
                          TypeDrawCell ATypeCell) {
    return Chercher(ATexte, ACellules, ATypeCell);
}

TMatchParse ChercherLigne(const String& ATexte, std::span<const TLigneParseur> ALignes,
                          TypeDrawCell ATypeCell) {
    return Chercher(ATexte, ALignes, ATypeCell);
}

} // namespace ParseurListe
