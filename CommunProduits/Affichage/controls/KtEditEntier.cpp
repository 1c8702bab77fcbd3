/*
 * Keeps an integer in step with the text of an edit. Typed characters are filtered in KeyPress,
 * which tests the text as it would become; text arriving otherwise is checked in Change, which
 * updates FValeur or puts the last value back. Text written by the control goes through
 * EcrireTexte, whose flag makes Change skip that check. Bounds limit only the length while typing,
 * so callers use DansLesBornes for the range itself.
 */
#include "CommunProduits/Affichage/controls/KtEditEntier.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/vcl/FonctionsSysteme.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtEditEntier, TCustomEdit)
KT_DEFINIR_MESSAGES(TKtEditEntier, KT_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey),
                    KT_MESSAGE(WM_KILLFOCUS, WMKillFocus))

namespace {

// VK_LEFT to VK_DOWN are consecutive codes covering the four arrows.
bool EstToucheSpeciale(WPARAM ATouche) {
    return ATouche == VK_TAB || ATouche == VK_RETURN || ATouche == VK_ESCAPE ||
           (ATouche >= VK_LEFT && ATouche <= VK_DOWN);
}

} // namespace

TKtEditEntier::TKtEditEntier(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetAlignment(taRightJustify);
}

void TKtEditEntier::EcrireTexte(const String& ATexte) {
    // The earlier flag is restored rather than cleared, so a nested call leaves an outer write
    // still marked as internal.
    const bool avant = std::exchange(FMajInterne, true);
    SetText(ATexte);
    FMajInterne = avant;
}

void TKtEditEntier::SetValeur(int32_t A) {
    FValeur = A;
    EcrireTexte(IntToStr(A));
}

void TKtEditEntier::SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax) {
    FNegatifAutorise = ANegatifAutorise;
    FMin = AMin;
    FMax = AMax;
    if (AMin >= 0 && AMin != AMax) FNegatifAutorise = false;
}

// Equal bounds mean no bounds: with 0 and 0 every value passes.
bool TKtEditEntier::DansLesBornes() const {
    return !(AvecBornes() && (FValeur < FMin || FValeur > FMax));
}

void TKtEditEntier::AfficherIndetermine(const String& ATexte) {
    if (!ATexte.empty()) FTexteIndetermine = ATexte;
    FValeur = 0;
    EcrireTexte(FTexteIndetermine);
}

bool TKtEditEntier::EstIndetermine() const {
    return plateforme::MinusculesUtilisateur(Text()) ==
           plateforme::MinusculesUtilisateur(FTexteIndetermine);
}

// At most one minus, and only in front: "-5" passes, "5-" and "--5" do not. A lone "-" passes too,
// so that a negative number can be started.
bool TKtEditEntier::SigneValide(const String& S) const {
    const size_t moins = S.find(u'-');
    if (moins == String::npos) return true;
    return moins == 0 && S.find(u'-', 1) == String::npos;
}

bool TKtEditEntier::TexteNumerique(const String& S) const {
    if (S.empty()) return false;
    const bool chiffres = std::all_of(S.begin(), S.end(),
                                      [](Char c) { return (c >= u'0' && c <= u'9') || c == u'-'; });
    return chiffres && SigneValide(S);
}

// Compares lengths, not values: with bounds 0 to 100, "999" passes and "1000" does not. With -5 to
// 100, "-50" is measured against "-5" and refused. Text that does not convert, such as a lone "-",
// passes here.
bool TKtEditEntier::LongueurValide(const String& S) const {
    int32_t valeur = 0;
    if (!AvecBornes() || !TexteNumerique(S) || !TryStrToInt(S, valeur)) return true;
    int32_t reference = FMax;
    if (FMin < 0) reference = (FMax > 0 && valeur >= 0) ? FMax : FMin;
    return S.size() <= IntToStr(reference).size();
}

bool TKtEditEntier::ToucheAcceptee(Char AKey) {
    const bool moins = AKey == u'-';
    if (!(AKey >= u'0' && AKey <= u'9') && !(moins && FNegatifAutorise)) return false;
    // The text as it would be: the selection replaced by the key.
    String apres = Text();
    // Start and length are clamped to the text, so erase and insert stay within it.
    const auto debut = std::min<size_t>(static_cast<size_t>(std::max(SelStart(), 0)), apres.size());
    const auto longueur =
        std::min<size_t>(static_cast<size_t>(std::max(SelLength(), 0)), apres.size() - debut);
    apres.erase(debut, longueur);
    if (moins && apres.find(u'-') != String::npos) return false;
    apres.insert(debut, 1, AKey);
    // Catches a digit typed before the sign: "-5" with 1 at the start would give "1-5".
    return SigneValide(apres) && LongueurValide(apres);
}

void TKtEditEntier::KeyPress(Char& AKey) {
    TCustomEdit::KeyPress(AKey);
    if (AKey == 0 || AKey == u'\b' || ToucheAcceptee(AKey)) return;
    AKey = 0;
    MessageBeep(MB_OK);
}

void TKtEditEntier::Change() {
    if (!FMajInterne) {
        const String texte = Text();
        int32_t valeur = 0;
        if (!texte.empty()) {
            if (TexteNumerique(texte) && LongueurValide(texte)) {
                // A lone "-" does not convert, so FValeur keeps its previous value meanwhile.
                if (TryStrToInt(texte, valeur) && valeur != FValeur) FValeur = valeur;
            } else {
                EcrireTexte(IntToStr(FValeur));
            }
        } else if (FVideAutorise) {
            FValeur = 0;
        }
    }
    TCustomEdit::Change();
}

void TKtEditEntier::CMWantSpecialKey(TMessage& AMessage) {
    DispatchHerite(TKtEditEntier::ClassInfo(), AMessage);
    if (EstToucheSpeciale(AMessage.WParam)) AMessage.Result = 1;
}

void TKtEditEntier::WMKillFocus(TMessage& AMessage) {
    DispatchHerite(TKtEditEntier::ClassInfo(), AMessage);
    // Replaces unfinished or padded text by the value: "007" becomes "7". The indeterminate text
    // stays.
    if (!EstIndetermine()) EcrireTexte(IntToStr(FValeur));
}
