/*
 * Ranks candidate strings against typed text and offers the best of them in a popup list under an
 * edit. Change restarts a timer; when it fires, Search has Classer score the normalised
 * candidates, copies the leading results into the list box and shows or hides the popup. The edit
 * and the popup then talk by window messages: a row number is posted to the popup, which moves its
 * selection and sends the row back for LigneChoisie to act on. The popup holds the state both
 * sides share: candidates, their normalised copies, results and searched text. Candidates are to
 * be changed through GetItems, which empties the normalised copies so that the next search
 * rebuilds them.
 */
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "foundation/text/Chaine.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/ListesSurgissantes.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/ZonesListe.h"

#include <algorithm>
#include <cstring>
#include <numeric>

KT_DEFINIR_CLASSE(TKtListBoxForm, TKtSkinPanel)
KT_DEFINIR_CLASSE(TKtSmartSearch, TKtEdit, IInterface, IAccesSmartSearch)

namespace {

constexpr uint32_t CS_SAVEBITS = 0x0800u;
constexpr uint16_t VK_ENTREE = 0x0D;
constexpr uint16_t VK_BAS = 0x28;

using TPlages = std::vector<std::pair<int32_t, int32_t>>;

// Four code units at a time: the search and the sort run over every candidate at each
// keystroke.
constexpr uint64_t kUns16 = 0x0001000100010001ull;
// The top bit of each 16-bit lane; with kUns16 it forms the test for a zero lane used in Chercher.
constexpr uint64_t kHauts16 = 0x8000800080008000ull;

// AP needs no 8-byte alignment, since memcpy does the reading, but four code units must be
// readable from it.
uint64_t Lire4(const char16_t* AP) {
    uint64_t v;
    std::memcpy(&v, AP, sizeof v);
    return v;
}

// The first position from AP (before AFin) holding AC; AFin when none.
const char16_t* Chercher(const char16_t* AP, const char16_t* AFin, char16_t AC) {
    // The product repeats AC in all four lanes, so the XOR below leaves a zero lane exactly where
    // the text holds AC.
    const uint64_t motif = kUns16 * AC;
    for (; AFin - AP >= 4; AP += 4) {
        const uint64_t x = Lire4(AP) ^ motif;
        // Non-zero as soon as one lane of x is zero. A borrow can also flag the lane above a zero
        // one, so the test tells that the block holds AC but not where; the loop below finds the
        // place.
        if (((x - kUns16) & ~x & kHauts16) != 0) break;
    }
    // Serves both the block that holds a hit and the last three units or fewer, which the block
    // loop cannot read.
    for (; AP < AFin; ++AP)
        if (*AP == AC) return AP;
    return AFin;
}

// 1-based position of AMot in ATexte from the 1-based ADepart; 0 when absent.
int32_t Position(const String& AMot, std::u16string_view ATexte, int32_t ADepart) {
    const size_t m = AMot.size();
    // Refusing an empty word keeps AMot[0] and the m - 1 below valid, and the size test ensures
    // that the start lies before fin. Example: "AB" in "ABCAB" from 2 gives fin at index 4, a hit
    // at index 3 and the result 4.
    if (ADepart < 1 || m == 0 || size_t(ADepart - 1) + m > ATexte.size()) return 0;
    const char16_t* const t = ATexte.data();
    // One past the last place where the word may start.
    const char16_t* const fin = t + (ATexte.size() - m + 1);
    // The first letter is already matched by Chercher, so just the rest is compared; for a
    // one-letter word the rest is empty and the first hit is the answer.
    const char16_t* const reste = AMot.data() + 1;
    for (const char16_t* c = Chercher(t + (ADepart - 1), fin, AMot[0]); c < fin;
         c = Chercher(c + 1, fin, AMot[0]))
        if (std::equal(reste, reste + (m - 1), c + 1)) return int32_t(c - t) + 1;
    return 0;
}

// Code unit by code unit, as the strings' own order, the equal heads skipped four at a time.
bool AvantOrdinal(const String& A, const String& B) {
    const size_t n = std::min(A.size(), B.size());
    size_t i = 0;
    // Blocks are compared for equality alone: as integers their order would depend on the
    // machine's byte order. The first block that differs is left to the unit loop.
    while (i + 4 <= n && Lire4(A.data() + i) == Lire4(B.data() + i))
        i += 4;
    for (; i < n; ++i)
        if (A[i] != B[i]) return A[i] < B[i];
    // With one string a prefix of the other, the shorter comes first; equal strings give false, as
    // a strict ordering for std::sort must.
    return A.size() < B.size();
}

// APos is 1-based while the mask is 0-based. The word must fit inside the mask, which holds for
// PositionLibre because Position returns places where the whole word fits.
bool LibreDans(const std::vector<int32_t>& AMasque, int32_t APos, size_t ALongueur) {
    for (size_t k = 0; k < ALongueur; ++k)
        if (AMasque[size_t(APos - 1) + k] != 0) return false;
    return true;
}

// The first occurrence of AMot whose letters no earlier word claimed; 0 when none.
int32_t PositionLibre(const String& AMot, std::u16string_view ATexte,
                      const std::vector<int32_t>& AMasque) {
    // Restarting at p + 1 rather than after the word also tries overlapping places: for "AA" in
    // "AAA" with the first letter claimed, 1 is refused and 2 is taken.
    for (int32_t p = Position(AMot, ATexte, 1); p > 0; p = Position(AMot, ATexte, p + 1))
        if (LibreDans(AMasque, p, AMot.size())) return p;
    return 0;
}

// The ordered pass with its fallback; the level (below 0) or 0 when the words do not match.
int32_t NiveauMotsEpars(std::u16string_view ANormalise, const std::vector<String>& AMots,
                        TypeSearchDepth AProfondeur, std::vector<int32_t>& AMasque) {
    // Most candidates lack the first word: nothing else is made for them.
    const int32_t premiere = Position(AMots[0], ANormalise, 1);
    if (premiere == 0) return 0;
    // The buffer is reused from one candidate to the next, so it is resized and zeroed here. Its
    // content describes this candidate only when the result is below 0.
    AMasque.assign(ANormalise.size(), 0);
    int32_t somme = 0;
    bool desordre = false;
    int32_t suite = 1;
    for (size_t k = 0; k < AMots.size(); ++k) {
        const String& mot = AMots[k];
        // Once a word has been found out of order, the ordered search is given up: p is forced to
        // 0 and the later words go through the free search too.
        int32_t p = k == 0 ? premiere : desordre ? 0 : Position(mot, ANormalise, suite);
        if (p == 0) {
            // With sdPosDependant a word that does not follow the previous one rejects the
            // candidate, without the fallback.
            if (k == 0 || AProfondeur == sdPosDependant) return 0;
            p = PositionLibre(mot, ANormalise, AMasque);
            if (p == 0) return 0;
            desordre = true;
        }
        // Claiming the letters makes a repeated word need a second occurrence: "AB AB" does not
        // match "AB CD", as the only AB is taken.
        std::fill_n(AMasque.begin() + (p - 1), mot.size(), 1);
        somme += p;
        // p + size is the unit just after the word, and the extra 1 steps over a separator. For
        // "AB" at 1 the next word is sought from 4, so in "AB CD" the word CD is found there.
        suite = p + int32_t(mot.size()) + 1;
    }
    // Positions start at 1, so a match is below 0 and earlier words score higher. In "AB X CD" the
    // words AB CD give -(1 + 6) = -7; in "AB CD" the words CD AB give -50 - (4 + 1) = -55.
    return desordre ? -50 - somme : -somme;
}

// Leaves the mask unset; Classer adds it afterwards, as a range or letter by letter.
TResultInfo Resultat(const TStrings& ACandidats, int32_t AIndex, int32_t ANiveau,
                     TMatchType AType) {
    TResultInfo r;
    r.FObject = ACandidats.Objects(AIndex);
    r.FString = ACandidats.Strings(AIndex);
    r.FMatchLevel = ANiveau;
    r.FMatchType = AType;
    return r;
}

String Joindre(const std::vector<String>& AMots) {
    String r;
    for (const String& m : AMots) {
        if (!r.empty()) r += u' ';
        r += m;
    }
    return r;
}

// The ranges are half-open and may overlap or be unsorted, since any one that holds the index is
// enough.
bool DansPlages(const TPlages& APlages, int32_t AIndex) {
    for (const auto& [debut, fin] : APlages)
        if (AIndex >= debut && AIndex < fin) return true;
    return false;
}

} // namespace

// --- ranking -----------------------------------------------------------------------------------

const TypeListe<int32_t>& TResultInfo::WordMask() const {
    // A length of 0 or more means a range still waits to be turned into a mask; -1 means FWordMask
    // is current. The mask is thus built at the first reading. Start 2, length 3 and text length 6
    // give 0 0 1 1 1 0. The range must lie inside the text, or the fill would run past the vector.
    if (FLongueurPlage >= 0) {
        std::vector<int32_t> masque(size_t(FLongueurTexte), 0);
        std::fill_n(masque.begin() + FDebutPlage, FLongueurPlage, 1);
        FWordMask = TypeListe<int32_t>::Create(masque);
        FLongueurPlage = -1;
    }
    return FWordMask;
}

void TResultInfo::SetWordMask(std::span<const int32_t> AMasque) {
    FWordMask = TypeListe<int32_t>::Create(AMasque);
    // Drops a waiting range, which WordMask would otherwise build over the mask just given.
    FLongueurPlage = -1;
}

// Keeps three numbers and allocates nothing, so results whose mask is never read cost little. A
// mask already built is replaced at the next WordMask call.
void TResultInfo::SetPlageMasque(int32_t ADebut, int32_t ALongueurPlage, int32_t ALongueur) {
    FDebutPlage = ADebut;
    FLongueurPlage = ALongueurPlage;
    FLongueurTexte = ALongueur;
}

TSearchResults::TSearchResults(TComparateur AOrdre) : FOrdre(std::move(AOrdre)) {}

// Without an order, the results stay as added. FOrdre must be a strict ordering, and records it
// holds equal may come out either way round. Classer does not call this, as it adds its records
// already in order.
void TSearchResults::Sort() {
    if (!FOrdre || FResultats.size() < 2) return;
    // The records are heavy to move (a string and a shared mask): their order is sorted,
    // then each record moves once.
    std::vector<uint32_t> ordre(FResultats.size());
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::sort(ordre.begin(), ordre.end(),
              [this](uint32_t A, uint32_t B) { return FOrdre(FResultats[A], FResultats[B]); });
    std::vector<TResultInfo> tries;
    tries.reserve(FResultats.size());
    for (const uint32_t i : ordre)
        tries.push_back(std::move(FResultats[i]));
    // The old records have been moved from, so they are swapped out and destroyed with the local
    // vector.
    FResultats.swap(tries);
}

// The query and the candidates must both pass through here, because Position and the equality test
// in Classer compare code units exactly.
String KtSmartSearch::Normaliser(const String& ATexte) {
    String majuscules;
    plateforme::LCMapStringInvariant(plateforme::LCMAP_UPPERCASE, ATexte, majuscules);
    return Chaine::SupprimerAccents(majuscules);
}

std::vector<String> KtSmartSearch::Mots(const String& AQuery) {
    TStringList liste;
    // Spaces part the words, while quotes keep a phrase whole: "AB CD" in quotes followed by EF
    // gives two words, not three.
    liste.Delimiter = u' ';
    liste.QuoteChar = u'"';
    liste.SetDelimitedText(AQuery);
    std::vector<String> mots;
    for (int i = 0; i < liste.Count(); ++i)
        // An empty pair of quotes is no word: it would match every candidate at position 1.
        if (!liste.Strings(i).empty()) mots.push_back(liste.Strings(i));
    return mots;
}

// The same order as the keys in Classer, expressed on finished records: higher level first, then
// the candidate's own string, not its normalised form.
bool KtSmartSearch::OrdreResultats(const TResultInfo& A, const TResultInfo& B) {
    if (A.FMatchLevel != B.FMatchLevel) return A.FMatchLevel > B.FMatchLevel;
    return AvantOrdinal(A.FString, B.FString);
}

namespace {

// One match while ranking: compact, so that the sort moves and reads little; the records
// are made afterwards, in order.
struct TTrouve {
    int64_t Cle; // higher level first, then the candidate's ordinal rank
    // The place in the candidate list, used to fetch the string, object and normalised text once
    // the order is settled.
    int32_t Index;
    int32_t Niveau;
    int32_t Position; // contiguous match: its 1-based position
    TMatchType Type;
};

int64_t Cle(int32_t ANiveau, uint32_t ARang) {
    // A smaller key is a better match. A rank stays below 2^32, so it can separate equal levels
    // but never outweigh one level of difference: level 49 with rank 3 gives -49 * 2^32 + 3,
    // before any key of level 48.
    return -int64_t(ANiveau) * (int64_t(1) << 32) + int64_t(ARang);
}

} // namespace

void KtSmartSearch::TTextesNormalises::Preparer(const TStrings& ACandidats) {
    Vider();
    const int n = ACandidats.Count();
    FFins.reserve(size_t(n));
    // The strings as given are kept beside the normalised ones because the ranks follow the
    // former, as OrdreResultats does.
    std::vector<String> donnes;
    donnes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        donnes.push_back(ACandidats.Strings(i));
        Ajouter(KtSmartSearch::Normaliser(donnes.back()));
    }
    std::vector<uint32_t> ordre(static_cast<size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0u);
    // Equal strings ranked by position, so that ranking only the shown matches gives them the
    // order a full sort gives.
    std::stable_sort(ordre.begin(), ordre.end(), [&donnes](uint32_t A, uint32_t B) {
        return AvantOrdinal(donnes[A], donnes[B]);
    });
    // Inverts the permutation: ordre lists candidates by rank, FRangs gives the rank of a
    // candidate. For C, A, B ordre is 1 2 0 and FRangs is 2 0 1.
    FRangs.assign(size_t(n), 0);
    for (size_t r = 0; r < ordre.size(); ++r)
        FRangs[ordre[r]] = uint32_t(r);
}

// Works in two passes. The first finds equal texts (levels 100 and 99) and the words in one piece
// (49 down to 1); the second, run if places remain, finds scattered words (below 0). Records and
// masks are made last, once the order is known. The normalised texts must come from these same
// candidates, index for index.
void KtSmartSearch::Classer(const String& ATexte, const TStrings& ACandidats,
                            const TTextesNormalises& ANormalises, TypeSearchDepth AProfondeur,
                            int32_t AMaxResults, TSearchResults& AResultats) {
    AResultats.Clear();
    // The smaller count keeps both the candidate and its normalised text in range for each index.
    const int32_t nombre = std::min<int32_t>(ACandidats.Count(), int32_t(ANormalises.Nombre()));
    const String q = Normaliser(ATexte);
    const std::vector<String> mots = Mots(q);
    // Joined by single spaces, so quotes and repeated spaces in the query do not prevent a match
    // in one piece.
    const String joints = Joindre(mots);
    std::vector<bool> trouve(size_t(nombre), false);
    std::vector<TTrouve> trouves;
    std::vector<int32_t> masque;
    for (int32_t i = 0; i < nombre; ++i) {
        const std::u16string_view n = ANormalises.Texte(size_t(i));
        int32_t niveau = 0, p = 0;
        TMatchType type = mtMediumPos;
        if (n == q) {
            // 100 when the candidate as given already equals the normalised query, 99 when it does
            // so only once normalised.
            niveau = ACandidats.Strings(i) == q ? 100 : 99;
            type = mtPerfect;
        } else if (!mots.empty()) {
            p = Position(joints, n, 1);
            // The earlier the match, the higher the level: position 1 gives 49 and position 49
            // gives 1. From position 50 on the level is 0 or less, so the candidate is dropped
            // here and left to the second pass.
            niveau = p == 0 ? 0 : 50 - p;
        }
        if (niveau <= 0) continue;
        trouves.push_back({Cle(niveau, ANormalises.Rang(size_t(i))), i, niveau, p, type});
        trouve[size_t(i)] = true;
    }
    // Scattered words are tried only if the first pass left places free, which spares most of the
    // work on short queries. The test on mots is needed because NiveauMotsEpars reads the first
    // word unchecked.
    if (int32_t(trouves.size()) < AMaxResults && AProfondeur != sdExactContains && !mots.empty()) {
        for (int32_t i = 0; i < nombre; ++i) {
            if (trouve[size_t(i)]) continue;
            const int32_t niveau =
                NiveauMotsEpars(ANormalises.Texte(size_t(i)), mots, AProfondeur, masque);
            if (niveau < 0)
                trouves.push_back({Cle(niveau, ANormalises.Rang(size_t(i))), i, niveau, 0, mtLow});
        }
    }
    const auto avant = [](const TTrouve& A, const TTrouve& B) { return A.Cle < B.Cle; };
    // Only what the drop-down shows is ranked: the best AMaxResults in their full order, then
    // the other matches in the candidates' order (an owner filtering with them reads a set).
    // The keys are distinct (the ranks are), so the best ones are exactly those up to the
    // AMaxResults-th smallest key.
    const size_t montres = AMaxResults > 0 ? size_t(AMaxResults) : trouves.size();
    if (montres < trouves.size()) {
        std::vector<int64_t> cles;
        cles.reserve(trouves.size());
        for (const TTrouve& t : trouves)
            cles.push_back(t.Cle);
        // Selects on a copy of the keys, so trouves keeps its order for the stable partition. For
        // 10 places the threshold is the key at index 9, and exactly ten keys are at or below it.
        std::nth_element(cles.begin(), cles.begin() + std::ptrdiff_t(montres - 1), cles.end());
        const int64_t seuil = cles[montres - 1];
        // The tail stays in candidate order even after two passes: the second runs only when the
        // first found fewer than AMaxResults, and those, having higher levels, are all in the
        // front part.
        std::stable_partition(trouves.begin(), trouves.end(),
                              [seuil](const TTrouve& t) { return t.Cle <= seuil; });
        std::sort(trouves.begin(), trouves.begin() + std::ptrdiff_t(montres), avant);
    } else {
        std::sort(trouves.begin(), trouves.end(), avant);
    }
    // The shown ones in the results' own order: higher level first, then the strings' code
    // units.
    AResultats.Reserver(trouves.size());
    for (const TTrouve& t : trouves) {
        const std::u16string_view n = ANormalises.Texte(size_t(t.Index));
        TResultInfo r = Resultat(ACandidats, t.Index, t.Niveau, t.Type);
        const auto longueur = int32_t(n.size());
        if (t.Type == mtPerfect) {
            r.SetPlageMasque(0, longueur, longueur);
        } else if (t.Type == mtMediumPos) {
            const int32_t debut = t.Position - 1;
            // q still holds its quotes and repeated spaces and can be longer than the words that
            // matched; the cut at the end of the text keeps the range inside the mask.
            r.SetPlageMasque(debut, std::min(longueur - debut, int32_t(q.size())), longueur);
        } else {
            // The scattered words' letters found again, as the pass found them.
            NiveauMotsEpars(n, mots, AProfondeur, masque);
            r.SetWordMask(masque);
        }
        AResultats.Add(std::move(r));
    }
}

TPlages KtSmartSearch::PlagesMasque(const TypeListe<int32_t>& AMasque) {
    TPlages plages;
    int32_t debut = -1;
    const int32_t n = AMasque.Nombre();
    // Goes one step past the end so that a run reaching the last letter is closed too: 1 1 0 1
    // gives [0,2) and [3,4), the latter closed at i = 4.
    for (int32_t i = 0; i <= n; ++i) {
        const bool un = i < n && AMasque.GetElement(i) == 1;
        if (un && debut < 0) debut = i;
        if (!un && debut >= 0) {
            plages.emplace_back(debut, i);
            debut = -1;
        }
    }
    return plages;
}

TPlages KtSmartSearch::PlagesMots(const String& ANormalise, const std::vector<String>& AMots) {
    TPlages plages;
    for (const String& mot : AMots) {
        if (mot.empty()) continue;
        // Positions are 0-based here, unlike those of Position. Overlapping occurrences are kept:
        // "AA" in "AAA" gives [0,2) and [1,3).
        for (size_t p = ANormalise.find(mot); p != String::npos; p = ANormalise.find(mot, p + 1))
            plages.emplace_back(int32_t(p), int32_t(p + mot.size()));
    }
    return plages;
}

void KtSmartSearch::Initialiser() {
    KtComCtrls::InscrireCrochetEdit(TKtSmartSearch::ClassInfo());
}

void KtSmartSearch::Finaliser() {
    KtComCtrls::DesinscrireCrochetEdit(TKtSmartSearch::ClassInfo());
}

// --- the drop-down -------------------------------------------------------------------------------

TKtListBoxForm::TKtListBoxForm(TComponent* AOwner, TKtSmartSearch* AEdit)
    : TKtSkinPanel(AOwner), FEdit(AEdit), FCandidats(std::make_unique<TStringList>()),
      FResultats(std::make_unique<TSearchResults>()) {
    SetVisible(false);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    FListBox = Creer<TKtListBox>(this);
    FListBox->SetName(u"ListBox");
    FListBox->SetParent(this);
    FListBox->SetAlign(alClient);
    FListBox->SetBorderStyle(bsNone);
    FListBox->SetMultiSelect(false);
    // With this style the list asks OnMeasureItem for row heights and OnDrawItem for the drawing,
    // hence the handlers below.
    FListBox->SetStyle(lbOwnerDrawVariable);
    KtJeuxCouleurs::InitialiserPoliceGras(FListBox->Font(), clWindowText);
    FListBox->OnDrawItem = [this](TWinControl* AControl, int32_t AIndex, const TRect& ARect,
                                  TOwnerDrawState AState) {
        DessinerLigne(AControl, AIndex, ARect, AState);
    };
    FListBox->OnMeasureItem = [this](TWinControl*, int32_t, int32_t& AHeight) {
        AHeight = KtControlsUtils::DpiEcran(FEdit->DropDownItemHeight());
    };
    FListBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
        // Pressing the mouse in the list can take the focus from the edit. The flag makes the
        // WM_PERTEFOCUS check leave the popup open until the button is released and CloseDropDown
        // clears it.
        FGarderOuvert = true;
    };
    FListBox->OnMouseUp = [this](TObject*, TMouseButton AButton, TShiftState, int32_t, int32_t) {
        if (AButton != mbLeft) return;
        // Sent, not posted, because the row must be selected before CloseDropDown: with
        // AutoComplete, Accepter clears the list. Without AutoComplete, Accepter selects the row
        // itself.
        if (FEdit->AutoComplete)
            SendMessage(FEdit->Handle(), KtSmartSearch::WM_LIGNECHOISIE, 1, FListBox->ItemIndex());
        FEdit->CloseDropDown(true);
    };
    FListBox->OnMouseMove = [this](TObject*, TShiftState, int32_t AX, int32_t AY) {
        if (!FListBox->ShowHint()) return;
        const int32_t ligne = FListBox->ItemAtPos({AX, AY}, true);
        // Flag 0 marks a hover: the row is highlighted, but LigneChoisie does not select it in the
        // edit.
        if (ligne >= 0 && HandleAllocated())
            PostMessage(Handle(), KtSmartSearch::WM_LIGNELISTE, 0, ligne);
    };
}

TKtListBoxForm::~TKtListBoxForm() = default;

const KtSmartSearch::TTextesNormalises& TKtListBoxForm::Normalises() {
    const int n = FCandidats->Count();
    // The count reveals added or removed candidates but not a string replaced by another, which is
    // why GetItems empties the cache as well.
    if (FNormalises.EstVide() || int(FNormalises.Nombre()) != n) FNormalises.Preparer(*FCandidats);
    return FNormalises;
}

bool TKtListBoxForm::AFocus() {
    return Focused() || FListBox->Focused();
}

void TKtListBoxForm::CreateParams(TCreateParams& AParams) {
    TKtSkinPanel::CreateParams(AParams);
    // The inherited parameters are filled in first, then extended: a bordered popup window, kept
    // off the taskbar by the tool window style, with a shadow.
    AParams.Style |= WS_POPUP | WS_BORDER;
    AParams.ExStyle |= WS_EX_TOOLWINDOW;
    AParams.WindowClass.style |= CS_DROPSHADOW | CS_SAVEBITS;
}

void TKtListBoxForm::CreateWnd() {
    TKtSkinPanel::CreateWnd();
    plateforme::RendreControleSurgissant(*this);
}

void TKtListBoxForm::WndProc(TMessage& AMessage) {
    if (AMessage.Msg != KtSmartSearch::WM_LIGNELISTE) {
        TKtSkinPanel::WndProc(AMessage);
        return;
    }
    const auto ligne = int32_t(AMessage.LParam);
    // A row already current is not reported again. -2 is exempt because the edit must receive the
    // reset even when no row is selected.
    if (ligne == FListBox->ItemIndex() && ligne != -2) return;
    FListBox->SetItemIndex(std::max(ligne, -1));
    // The row goes on as received, not as clamped above, so that the edit can still tell -2 from
    // -1.
    SendMessage(FEdit->Handle(), KtSmartSearch::WM_LIGNECHOISIE, AMessage.WParam, AMessage.LParam);
}

void TKtListBoxForm::DessinerLigne(TWinControl*, int32_t AIndex, const TRect& ARect,
                                   TOwnerDrawState AState) {
    TCanvas* c = FListBox->Canvas();
    const bool choisie = AState.Contient(odSelected);
    const TColor fond =
        choisie ? KtJeuxCouleurs::CouleurSelection() : KtJeuxCouleurs::CouleurFondSecondaire();
    c->Font()->SetColor(choisie ? KtJeuxCouleurs::CouleurTexteSelection()
                                : KtJeuxCouleurs::CouleurTexte(true));
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(fond);
    c->FillRect(ARect);
    const String texte = FListBox->Items()->Strings(AIndex);
    TObject* objet = FListBox->Items()->Objects(AIndex);
    TGraphic* image = nullptr;
    TypeInfoChar glyphe;
    bool parDefaut = true;
    // The handler may supply an image or a glyph for the row, or draw the row itself and clear
    // parDefaut. The background is already painted when it runs.
    if (FEdit->OnDropDownDrawItem)
        FEdit->OnDropDownDrawItem(FEdit, c, AIndex, texte, objet, ARect, AState, image, glyphe,
                                  parDefaut);
    if (!parDefaut) return;
    const int32_t cote = ARect.Bottom - ARect.Top;
    int32_t x = ARect.Left + KtControlsUtils::DpiEcran(2);
    // Only a PNG image is drawn, and it takes precedence over a glyph; either fills a square as
    // high as the row and pushes the text to the right.
    if (auto* png = dynamic_cast<TKtPngImage*>(image)) {
        KtDrawTypes::DessinerPngDansRect(*c, Bounds(x, ARect.Top, cote, cote), png, taCenter,
                                         taVerticalCenter);
        x += cote + KtControlsUtils::DpiEcran(2);
    } else if (glyphe.FCodeChar != 0 || !glyphe.FTessString.empty()) {
        KtDrawTessFont::DessinerGlyphe(*c, Bounds(x, ARect.Top, cote, cote), glyphe, taCenter,
                                       taVerticalCenter, fond);
        x += cote + KtControlsUtils::DpiEcran(2);
    }
    // Centred on the height of "0" rather than of the text, so the row's content does not shift
    // its text.
    const int32_t y = ARect.Top + (cote - c->TextHeight(u"0")) / 2;
    if (!FEdit->HighLightWords || choisie) {
        c->TextOut(x, y, texte);
        return;
    }
    // Row i goes with result i because Search fills the list from the results in order. A row
    // beyond the results has no mask, so its words are searched again in the normalised text.
    const TPlages plages =
        AIndex < FResultats->Count()
            ? KtSmartSearch::PlagesMasque(FResultats->Items(AIndex).WordMask())
            : KtSmartSearch::PlagesMots(
                  KtSmartSearch::Normaliser(texte),
                  KtSmartSearch::Mots(KtSmartSearch::Normaliser(FTexteRecherche)));
    const int32_t hauteur = c->TextHeight(texte);
    int32_t xc = x;
    // Paints the background letter by letter. The ranges count letters of the normalised text, so
    // this relies on normalising having kept one unit for each unit of texte.
    for (size_t i = 0; i < texte.size(); ++i) {
        const int32_t largeur = c->TextWidth(texte.substr(i, 1));
        c->Brush()->SetColor(
            DansPlages(plages, int32_t(i)) ? KtJeuxCouleurs::CouleurSurlignageRecherche() : fond);
        c->FillRect(Bounds(xc, y, largeur, hauteur));
        xc += largeur;
    }
    // The clear brush makes the text transparent; a solid one would paint over the highlights just
    // drawn.
    c->Brush()->SetStyle(bsClear);
    c->TextOut(x, y, texte);
}

// --- the edit ------------------------------------------------------------------------------------

TKtSmartSearch::TKtSmartSearch(TComponent* AOwner) : TKtEdit(AOwner) {
    FDropDown = Creer<TKtListBoxForm>(this, this);
    FDropDown->Resultats()->SetOrdre(&KtSmartSearch::OrdreResultats);
    SetShowResetButton(true);
}

TKtSmartSearch::~TKtSmartSearch() = default;

HRESULT TKtSmartSearch::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TKtSmartSearch::BeginUpdateItems() {
    // Reaches the candidates directly, not through GetItems, as opening an update changes no
    // string and the normalised copies can stay.
    FDropDown->Candidats()->BeginUpdate();
}

void TKtSmartSearch::ClearItems() {
    GetItems()->Clear();
}

void TKtSmartSearch::EndUpdateItems() {
    FDropDown->Candidats()->EndUpdate();
}

void TKtSmartSearch::AddItem(const String& AItem, TObject* AObject) {
    GetItems()->AddObject(AItem, AObject);
}

TStrings* TKtSmartSearch::GetItems() {
    // Emptied at each access, because the caller may change strings through the returned list.
    // Fetch the list again for each change: one made through a pointer kept from before a search
    // leaves the cache in place unless the count differs.
    FDropDown->ViderNormalises();
    return FDropDown->Candidats();
}

void TKtSmartSearch::SetTextWithoutSearch(const String& AText) {
    // While this is set, Change returns at once, so neither the search timer nor the inherited
    // Change runs.
    FSansRecherche = true;
    try {
        SetText(AText);
    } catch (...) {
        // Cleared on failure too, otherwise no later typing would start a search.
        FSansRecherche = false;
        throw;
    }
    FSansRecherche = false;
}

bool TKtSmartSearch::DropDownVisible() const {
    return FDropDown->Visible();
}

void TKtSmartSearch::SetShowResetButton(bool AValue) {
    FShowResetButton = AValue;
    AfficherBoutonEffacer(AValue);
}

void TKtSmartSearch::SetAlwaysShowButton(bool AValue) {
    FAlwaysShowButton = AValue;
    AfficherBoutonEffacer(AValue);
}

void TKtSmartSearch::AfficherBoutonEffacer(bool AValue) {
    if (AValue)
        SetIcone(String(1, char16_t(C_icon_fermeture_widget)), clNone);
    else
        EffacerIcone();
}

bool TKtSmartSearch::ButtonVisible() {
    // FAlwaysShowButton lifts the need for text but does not replace FShowResetButton.
    return FShowResetButton && (FAlwaysShowButton || !Text().empty());
}

void TKtSmartSearch::DoButtonDown() {
    if (!TexteIndicatif().empty()) SetSelStart(0);
    SetText(String());
    // SetText has normally started the timer. With the last text cleared as well,
    // MinuterieRecherche finds both blank and stops, so without AutoComplete the handler below is
    // not called a second time.
    FDernierTexte.clear();
    if (!OnSearchDone) return;
    FDropDown->Resultats()->Clear();
    FDropDown->ListBox()->Clear();
    OnSearchDone(this, String(), FDropDown->Resultats());
}

void TKtSmartSearch::Change() {
    if (FSansRecherche) return;
    StartSearchTimer();
    TKtEdit::Change();
}

void TKtSmartSearch::StartSearchTimer() {
    // Dropping the pending timer before setting a new one delays the search until DelaiRechercheMs
    // has passed without a change.
    if (FMinuterie != 0) {
        KillTimer(Handle(), KtSmartSearch::IdMinuterieRecherche);
        FMinuterie = 0;
    }
    // The peer is the window; its handle number is given at first use.
    if (!WidgetAllocated()) return;
    FMinuterie =
        SetTimer(Handle(), KtSmartSearch::IdMinuterieRecherche, KtSmartSearch::DelaiRechercheMs);
    DessinerCadre();
}

void TKtSmartSearch::MinuterieRecherche() {
    // A window timer repeats until killed; stopping it first makes each search run once.
    KillTimer(Handle(), KtSmartSearch::IdMinuterieRecherche);
    FMinuterie = 0;
    const String texte = Text();
    // Going from blank to blank changes nothing to search for. With AutoComplete the search goes
    // on regardless, and the handlers are called.
    if (Trim(FDernierTexte).empty() && Trim(texte).empty() && !AutoComplete) return;
    const int32_t curseur = SelStart();
    FDernierTexte = texte;
    // Called before Search, so candidates the handler changes here are the ones searched.
    if (OnUpdateValueNeeded) OnUpdateValueNeeded(this, texte);
    Search(texte);
    // Puts the caret back where the user was typing, whatever the handler or the search did to it.
    SetSelStart(curseur);
    if (OnSearchDone) OnSearchDone(this, texte, FDropDown->Resultats());
}

void TKtSmartSearch::Search(const String& AText) {
    TKtListBox* liste = FDropDown->ListBox();
    // No matching in this mode: the candidates are listed as they stand, without the MaxResults
    // limit, and the text is kept only for highlighting.
    if (SearchDepth == sdCustom) {
        FDropDown->SetTexteRecherche(AText);
        liste->Items()->Assign(FDropDown->Candidats());
        AfficherOuMasquer();
        return;
    }
    const String t(Trim(AText));
    if (t.empty() || int32_t(t.size()) < MinSearchLength) {
        if (t.empty() && liste->Count() > 0) {
            // The message is posted, so it is handled after the list has been cleared below;
            // SelectItem then finds no row and empties the selection. A text that is merely too
            // short hides the popup but keeps rows and selection.
            PosterLigne(0, -2);
            liste->Clear();
        }
        MasquerDropDown();
        return;
    }
    FDropDown->SetTexteRecherche(t);
    TSearchResults& resultats = *FDropDown->Resultats();
    KtSmartSearch::Classer(t, *FDropDown->Candidats(), FDropDown->Normalises(), SearchDepth,
                           MaxResults, resultats);
    // Without FillDropDown the rows are left alone and the results reach the owner through
    // OnSearchDone.
    if (FillDropDown) {
        TStrings* lignes = liste->Items();
        lignes->BeginUpdate();
        lignes->Clear();
        // The best MaxResults lead the results, in order; the others are not ranked.
        for (int32_t i = 0; i < resultats.Count() && lignes->Count() < MaxResults; ++i) {
            const TResultInfo& r = resultats.Items(i);
            lignes->AddObject(r.FString, r.FObject);
        }
        lignes->EndUpdate();
    }
    AfficherOuMasquer();
}

void TKtSmartSearch::AfficherOuMasquer() {
    if (!AcceptDropDown) return;
    if (FDropDown->ListBox()->Count() == 0)
        MasquerDropDown();
    else
        AfficherDropDown();
}

void TKtSmartSearch::AfficherDropDown() {
    TKtListBox* liste = FDropDown->ListBox();
    liste->SetShowHint(ShowHint());
    PlacerDropDown();
    if (AutoComplete) {
        // Row -1 preselects nothing, so the typed text stands until the user moves into the list.
        PosterLigne(1, -1);
        return;
    }
    // Preselects the row that equals the text exactly, case included, or the first row when there
    // is none.
    int32_t exacte = -1;
    for (int32_t i = 0; i < liste->Count() && exacte < 0; ++i)
        if (liste->Items()->Strings(i) == Text()) exacte = i;
    PosterLigne(1, std::max(exacte, 0));
}

void TKtSmartSearch::MasquerDropDown() {
    if (FDropDown->Visible()) FDropDown->SetVisible(false);
    // Gives the focus back to the edit if the list had taken it; the conditions avoid asking for
    // it while the edit cannot receive it.
    if (Visible() && Enabled() && CanFocus() && !Focused()) SetFocus();
    if (AutoComplete) PosterLigne(1, -1);
}

int32_t TKtSmartSearch::LargeurLignes() {
    TKtListBox* liste = FDropDown->ListBox();
    TCanvas* c = liste->Canvas();
    // The canvas may hold another font from earlier drawing, which would give wrong widths.
    c->Font()->Assign(liste->Font());
    int32_t largeur = 0;
    for (int32_t i = 0; i < liste->Count(); ++i)
        largeur = std::max(largeur, c->TextWidth(liste->Items()->Strings(i)));
    return largeur;
}

TRect TKtSmartSearch::RectangleDropDown() {
    const TPoint o = ClientOrigin();
    const int32_t lignes = FDropDown->ListBox()->Count();
    int32_t haut = o.Y + Height() - 1;
    int32_t gauche = o.X - 2;
    int32_t hauteur =
        lignes * KtControlsUtils::DpiEcran(FDropDownItemHeight) + KtControlsUtils::DpiEcran(2);
    int32_t largeur = Width();
    if (AutosizeListWidth)
        largeur = std::max(largeur, LargeurLignes() + 2 * KtControlsUtils::DpiEcran(2));
    // More rows than MaxResults, as sdCustom can list, need room for the vertical scroll bar.
    if (lignes > MaxResults)
        largeur += GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI()));
    TRect ecran = Rect(0, 0, 0, 0);
    if (Screen) {
        TMonitor* m =
            HandleAllocated() ? Screen->MonitorFromWindow(Handle()) : Screen->MonitorFromPoint(o);
        if (m) ecran = m->BoundsRect();
    }
    // Limits the height to the larger of the spaces above and below, so the popup fits on at least
    // one side. On a screen from 0 to 1080 with the edit at 1000 and 24 high, haut is 1023: a
    // height of 200 is kept, overruns the bottom, and the popup moves up to 800.
    hauteur = std::min(hauteur, std::max(o.Y - ecran.Top, ecran.Bottom - haut));
    if (haut + hauteur > ecran.Bottom) haut = o.Y - hauteur;
    if (gauche + largeur > ecran.Right) gauche = ecran.Right - largeur;
    return Bounds(gauche, haut, largeur, hauteur);
}

void TKtSmartSearch::PlacerDropDown() {
    const TRect r = RectangleDropDown();
    if (FDropDown->BoundsRect() != r)
        FDropDown->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // Asking for the handle creates the window before it is shown.
    FDropDown->Handle();
    if (!FDropDown->Visible()) FDropDown->SetVisible(true);
}

// Row codes: 0 or more is a row, -1 no row, -2 a reset after the text was emptied. Flag 1 lets
// AutoComplete select the row, 0 just highlights it. Being posted, the message takes effect after
// the current handler returns.
void TKtSmartSearch::PosterLigne(WPARAM AFlag, int32_t ARow) {
    PostMessage(FDropDown->Handle(), KtSmartSearch::WM_LIGNELISTE, AFlag, ARow);
}

void TKtSmartSearch::LigneChoisie(WPARAM AFlag, int32_t ARow) {
    if (ARow >= 0) {
        PlacerDropDown();
        // With AutoComplete, moving through the rows selects at once; otherwise the edit is left
        // unchanged until Accepter calls SelectItem.
        if (AutoComplete && AFlag == 1) SelectItem();
    } else if (ARow == -1) {
        if (AutoComplete && AFlag == 1) SelectItem();
    } else if (ARow == -2) {
        int32_t hauteur = 0;
        if (OnDropDownChange) OnDropDownChange(this, String(), nullptr, nullptr, hauteur);
        SelectItem();
    }
}

void TKtSmartSearch::SelectItem() {
    TKtListBox* liste = FDropDown->ListBox();
    const int32_t ligne = liste->ItemIndex();
    if (ligne < 0) {
        FSelectedText.clear();
        FSelectedObject = nullptr;
    } else {
        // Replaces the text without starting a search on it. With AutoComplete the typed text
        // stays, so FSelectedText is that text while the object comes from the row.
        if (!AutoComplete) SetTextWithoutSearch(liste->Items()->Strings(ligne));
        FSelectedText = Text();
        FSelectedObject = liste->Items()->Objects(ligne);
    }
    SetSelStart(int32_t(Text().size()));
    SetSelLength(0);
    // Raised last, so the handler reads the new selection; it is also raised when the selection
    // has just been cleared.
    if (OnItemSelected) OnItemSelected(this);
}

void TKtSmartSearch::CloseDropDown(bool AAccept) {
    // Also stops repeated closing: hiding the popup and moving the focus can bring further close
    // requests, which end here.
    if (!FDropDown->Visible()) return;
    MasquerDropDown();
    // The mouse press that set this is over; left set, it would keep the next popup open when the
    // focus is lost.
    FDropDown->SetGarderOuvert(false);
    if (AAccept) Accepter();
}

void TKtSmartSearch::Accepter() {
    if (!AutoComplete) {
        SelectItem();
        return;
    }
    // With AutoComplete the choice was made while moving, so accepting drops the rows and adds a
    // space, "AB" becoming "AB ", ready for the next word. This SetText does go through Change,
    // unlike the one in SelectItem.
    FDropDown->ListBox()->Clear();
    if (!Text().empty()) SetText(Text() + u" ");
    SetSelStart(int32_t(Text().size()));
}

void TKtSmartSearch::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TKtListBox* liste = FDropDown->ListBox();
    const bool visible = DropDownVisible();
    const int32_t courante = liste->ItemIndex();
    switch (AKey) {
    case VK_ENTREE:
        // A zeroed key counts as handled. Enter is consumed even with the popup closed, whereas
        // Escape then goes to the inherited handler.
        AKey = 0;
        if (visible) CloseDropDown(true);
        return;
    case VK_ESCAPE:
        if (!visible) break;
        AKey = 0;
        SetSelStart(int32_t(Text().size()));
        CloseDropDown(false);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (visible && liste->Count() > 0) {
            // Moves by MaxResults rows, held within the list: with no row selected, 30 rows and
            // MaxResults 10, Page Down goes to min(-1 + 10, 29) = 9.
            const int32_t cible = AKey == VK_PRIOR
                                      ? std::max(courante - MaxResults, 0)
                                      : std::min(courante + MaxResults, liste->Count() - 1);
            PosterLigne(1, cible);
        }
        AKey = 0;
        return;
    case VK_UP:
        AKey = 0;
        if (!visible) return;
        // Up from the first row, or with none selected, leaves the list and closes it without
        // accepting.
        if (courante <= 0)
            CloseDropDown(false);
        else
            PosterLigne(1, courante - 1);
        return;
    case VK_BAS:
        if (!AcceptDropDown) break;
        AKey = 0;
        if (visible)
            PosterLigne(1, std::min(courante + 1, liste->Count() - 1));
        else if (liste->Count() > 0)
            AfficherDropDown();
        return;
    default:
        break;
    }
    TKtEdit::KeyDown(AKey, AShift);
}

void TKtSmartSearch::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_CONTEXTMENU:
        return;
    case WM_TIMER:
        // Other timers of the window go on to the inherited procedure.
        if (AMessage.WParam == KtSmartSearch::IdMinuterieRecherche) {
            MinuterieRecherche();
            return;
        }
        break;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // Closes without accepting, then lets the inherited procedure handle the message as well.
        CloseDropDown(false);
        break;
    case KtSmartSearch::WM_LIGNECHOISIE:
        LigneChoisie(AMessage.WParam, int32_t(AMessage.LParam));
        return;
    case KtSmartSearch::WM_PERTEFOCUS:
        // Runs once the focus has settled: the popup stays if it or its list now has the focus, or
        // while a mouse press in the list is under way.
        if (!FDropDown->AFocus() && !FDropDown->GarderOuvert()) CloseDropDown(false);
        return;
    case WM_KILLFOCUS:
        TKtEdit::WndProc(AMessage);
        // During WM_KILLFOCUS the new focus is not yet in place, so the check is posted for later.
        // Testing for the handle first avoids creating a window just to post to it.
        if (HandleAllocated()) PostMessage(Handle(), KtSmartSearch::WM_PERTEFOCUS, 0, 0);
        return;
    default:
        break;
    }
    TKtEdit::WndProc(AMessage);
}
