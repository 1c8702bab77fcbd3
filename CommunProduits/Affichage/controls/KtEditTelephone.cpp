/*
 * Keeps a telephone number or a dialling prefix laid out in its template through typing, pasting
 * and erasing. Each path builds the raw text and writes it through the base's SetText, after which
 * Change rebuilds the layout from the digits alone. Since the layout moves the literals, the caret
 * is mostly carried across as a count of the digits before it. Refused characters and digits over
 * the maximum are gathered in a set and told together by DoInputErrors. The prefix field reuses
 * all this with a three-digit template, and paints its "+" in a strip taken from the client area.
 */
#include "CommunProduits/Affichage/controls/KtEditTelephone.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PressePapiers.h"

#include <algorithm>
#include <vector>

KT_DEFINIR_CLASSE(TKtNumTelephoneEdit, TKtCustomEdit)
KT_DEFINIR_CLASSE(TKtIndiceTelephoniqueEdit, TKtNumTelephoneEdit)
KT_DEFINIR_MESSAGES(TKtNumTelephoneEdit, KT_MESSAGE(WM_PASTE, WMPaste))
KT_DEFINIR_MESSAGES(TKtIndiceTelephoniqueEdit, KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize),
                    KT_MESSAGE(WM_NCPAINT, WMNCPaint), KT_MESSAGE(WM_PAINT, WMPaint),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))

KT_CHAINE_RESSOURCE(RS_CaractereInterditTelephone,
                    u"Caractère non autorisé pour la saisie d'un numéro de téléphone");
KT_CHAINE_RESSOURCE(RS_NombreMaxChiffresTelephone,
                    u"Nombre maximal de chiffres saisissables est de %d pour un numéro de "
                    u"téléphone");
KT_CHAINE_RESSOURCE(RS_CaractereInterditIndice,
                    u"Caractère non autorisé pour la saisie d'un indice téléphonique");
KT_CHAINE_RESSOURCE(RS_NombreMaxChiffresIndice,
                    u"Nombre maximal de chiffres saisissables est de %d pour un indice "
                    u"téléphonique");

namespace {

// The text as whole characters: a digit of another plane is a pair of units, and no cut may
// split it.
std::vector<char32_t> Caracteres(const String& ATexte) {
    std::vector<char32_t> r;
    r.reserve(ATexte.size());
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        // A high half followed by a low one becomes one code point: D835 DFCE gives 0x10000 +
        // (0x35 << 10) + 0x3CE = 0x1D7CE. A half without its partner is kept as a character of its
        // own.
        if (plateforme::EstSurrogateHaut(c) && i + 1 < ATexte.size() &&
            plateforme::EstSurrogateBas(ATexte[i + 1])) {
            r.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) +
                        (char32_t(ATexte[i + 1]) - 0xDC00));
            ++i;
        } else
            r.push_back(c);
    }
    return r;
}

void Ajouter(String& ATexte, char32_t ACaractere) {
    if (ACaractere < 0x10000) {
        ATexte += static_cast<Char>(ACaractere);
        return;
    }
    ACaractere -= 0x10000;
    ATexte += static_cast<Char>(0xD800 + (ACaractere >> 10));
    ATexte += static_cast<Char>(0xDC00 + (ACaractere & 0x3FF));
}

String Texte(const std::vector<char32_t>& ACaracteres) {
    String r;
    for (const char32_t c : ACaracteres)
        Ajouter(r, c);
    return r;
}

// Positions between units and between characters.
int32_t IndiceCaractere(const String& ATexte, int32_t APosition) {
    // The position is clamped to the text, then the characters of the part before it are counted.
    // A position inside a pair counts the pair's first half as one character, so it gives the
    // index after the pair.
    return static_cast<int32_t>(
        Caracteres(ATexte.substr(0, static_cast<size_t>(std::clamp<int32_t>(
                                        APosition, 0, static_cast<int32_t>(ATexte.size())))))
            .size());
}

int32_t PositionUnite(const std::vector<char32_t>& ACaracteres, int32_t AIndice) {
    int32_t p = 0;
    for (int32_t i = 0; i < AIndice && i < static_cast<int32_t>(ACaracteres.size()); ++i)
        p += ACaracteres[static_cast<size_t>(i)] >= 0x10000 ? 2 : 1;
    return p;
}

bool EstChiffre(char32_t ACaractere) {
    return plateforme::EstChiffreDecimal(ACaractere);
}

// The plain, no-break and narrow no-break spaces, which WMPaste drops without reporting them.
bool EstEspace(char32_t ACaractere) {
    return ACaractere == u' ' || ACaractere == 0xA0 || ACaractere == 0x202F;
}

int32_t CompterChiffres(const std::vector<char32_t>& ACaracteres) {
    return static_cast<int32_t>(std::count_if(ACaracteres.begin(), ACaracteres.end(), EstChiffre));
}

} // namespace

namespace KtEditTelephone {

// Works from right to left, so the incomplete group is the first one: "0123456" in "99 99 99 99 99
// 99" gives "0 12 34 56". The result is built backwards and reversed once at the end.
String MettreEnForme(const String& ATexte, const String& AGabarit, int32_t AMax) {
    std::vector<char32_t> chiffres;
    for (const char32_t c : Caracteres(ATexte))
        if (EstChiffre(c)) chiffres.push_back(c);
    const size_t retenus = std::min(chiffres.size(), static_cast<size_t>(std::max(AMax, 0)));
    std::vector<char32_t> resultat;
    size_t reste = retenus;
    for (size_t g = AGabarit.size(); g > 0 && reste > 0; --g) {
        const Char place = AGabarit[g - 1];
        if (EstChiffre(place))
            resultat.push_back(chiffres[--reste]);
        else
            resultat.push_back(place);
    }
    // Digits the template has no place for stay in front, without literals.
    while (reste > 0)
        resultat.push_back(chiffres[--reste]);
    std::reverse(resultat.begin(), resultat.end());
    // Digits over AMax are kept, not cut: with the template "999" and a maximum of 3, "12345"
    // stays "12345". The limit is enforced by the callers that add digits.
    resultat.insert(resultat.end(), chiffres.begin() + static_cast<std::ptrdiff_t>(retenus),
                    chiffres.end());
    return Texte(resultat);
}

String ChiffresRetenus(const String& ATexte, int32_t AMax) {
    String r;
    int32_t reste = std::max(AMax, 0);
    for (const char32_t c : Caracteres(ATexte)) {
        if (reste == 0) break;
        if (!EstChiffre(c)) continue;
        Ajouter(r, c);
        --reste;
    }
    return r;
}

int32_t ChiffresAvant(const String& ATexte, int32_t APosition) {
    const std::vector<char32_t> c = Caracteres(ATexte);
    const int32_t n = IndiceCaractere(ATexte, APosition);
    return static_cast<int32_t>(std::count_if(c.begin(), c.begin() + n, EstChiffre));
}

int32_t PositionChiffre(const String& ATexte, int32_t ARang) {
    const std::vector<char32_t> c = Caracteres(ATexte);
    int32_t rang = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!EstChiffre(c[i])) continue;
        if (rang++ == ARang) return PositionUnite(c, static_cast<int32_t>(i));
    }
    return static_cast<int32_t>(ATexte.size());
}

} // namespace KtEditTelephone

// --- telephone number -----------------------------------------------------------------------

TKtNumTelephoneEdit::TKtNumTelephoneEdit(TComponent* AOwner) : TKtCustomEdit(AOwner) {
    AutoSelect = true;
    SetMasque(u"!99 99 99 99 99 99;0;–");
}

void TKtNumTelephoneEdit::SetMasque(const String& AMasque) {
    FMasque = AMasque;
    if (AMasque.empty()) {
        FGabarit.clear();
        FMaxChiffres = 12;
        return;
    }
    const String premiere = AMasque.substr(0, AMasque.find(u';'));
    FGabarit.clear();
    for (const Char c : premiere)
        if (c != u'!') FGabarit += c;
    const int32_t places = CompterChiffres(Caracteres(FGabarit));
    if (places > 0) FMaxChiffres = places;
}

// The edit's own writes go to the base: digits beyond a template made smaller since stay as
// the layout places them.
void TKtNumTelephoneEdit::SetText(const String& AValue) {
    TKtCustomEdit::SetText(KtEditTelephone::ChiffresRetenus(AValue, FMaxChiffres));
}

String TKtNumTelephoneEdit::MessageCaractereInterdit() {
    return RS_CaractereInterditTelephone;
}

String TKtNumTelephoneEdit::MessageNombreMaxChiffres() {
    return RS_NombreMaxChiffresTelephone;
}

void TKtNumTelephoneEdit::DoInputErrors(TInputErrors AErrors) {
    String message;
    if (AErrors.Contient(ieBadChar)) message += MessageCaractereInterdit() + u"\r\n";
    if (AErrors.Contient(ieLimitLength))
        message += Format(MessageNombreMaxChiffres(), {FMaxChiffres});
    ShowInfoTip(String(Trim(message)));
}

void TKtNumTelephoneEdit::Change() {
    // The write below brings the control back here; without this test the layout would run inside
    // itself.
    if (FMiseAJour) return;
    struct TGarde {
        bool& Drapeau;
        // Reset by a destructor, so an exception from the base's Change does not leave the layout
        // switched off for good.
        ~TGarde() { Drapeau = false; }
    } garde{FMiseAJour};
    FMiseAJour = true;
    const int32_t avant = SelStart();
    // Noted before the rewrite: a caret at the end must stay at the end although the text grows by
    // a literal, as when "123" becomes "1 23".
    const bool enFin = avant >= static_cast<int32_t>(Text().size());
    const String texte = KtEditTelephone::MettreEnForme(Text(), FGabarit, FMaxChiffres);
    if (texte != Text()) TKtCustomEdit::SetText(texte);
    TKtCustomEdit::Change();
    if (enFin)
        Perform(EM_SETSEL, Text().size(), static_cast<LPARAM>(Text().size()));
    else if (SelStart() != avant) {
        const int32_t p = std::min(avant, static_cast<int32_t>(Text().size()));
        Perform(EM_SETSEL, static_cast<WPARAM>(p), p);
    }
}

// The position must be looked up after SetText, since only then is the layout known. Typing 5
// after the 2 of "12 34" writes "125 34", which becomes "1 25 34"; with 3 digits before the caret,
// the digit of rank 3 is at position 5.
void TKtNumTelephoneEdit::EcrireEtPlacer(const String& ATexte, int32_t AChiffresAvant) {
    TKtCustomEdit::SetText(ATexte);
    const int32_t p = KtEditTelephone::PositionChiffre(Text(), AChiffresAvant);
    Perform(EM_SETSEL, static_cast<WPARAM>(p), p);
}

void TKtNumTelephoneEdit::KeyPress(Char& AKey) {
    // Backspace and the character of Ctrl+Backspace: KeyDown does the erasing, so these characters
    // must not reach the base or the widget as well.
    if (AKey == u'\b' || AKey == 127) {
        AKey = 0;
        return;
    }
    TKtCustomEdit::KeyPress(AKey);
    if (AKey == 0) return;
    // A shortcut's character: Ctrl+V pastes here, after the base's checks, the others are
    // the widget's.
    if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        // Ctrl together with Alt does not come here: that is how Windows reports AltGr, and such a
        // character is typed text. 22 is the control character of Ctrl+V.
        if (AKey == 22 || AKey == u'v' || AKey == u'V') {
            AKey = 0;
            Perform(WM_PASTE, 0, 0);
        }
        return;
    }
    // Read only: the base's notice stands and nothing is typed.
    if (ReadOnly()) {
        AKey = 0;
        return;
    }
    if (plateforme::EstSurrogateHaut(AKey)) {
        FDemiCaractere = AKey;
        AKey = 0;
        return;
    }
    char32_t caractere = AKey;
    if (plateforme::EstSurrogateBas(AKey) && FDemiCaractere != 0)
        caractere =
            0x10000 + ((char32_t(FDemiCaractere) - 0xD800) << 10) + (char32_t(AKey) - 0xDC00);
    // Cleared whatever the key was, so a first half left without its partner is not joined to a
    // later character.
    FDemiCaractere = 0;
    TInputErrors erreurs;
    // Three outcomes: a character such as a letter is refused and reported, a digit is inserted
    // here, and a control, punctuation or separator character goes on unchanged. If the last lands
    // in the text, the next layout drops it, as only digits are taken over.
    if (!EstChiffre(caractere) && !plateforme::EstControlePonctuationOuSeparateur(caractere)) {
        erreurs.Inclure(ieBadChar);
        AKey = 0;
    } else if (EstChiffre(caractere)) {
        AKey = 0;
        String texte = Text();
        const int32_t debut = SelStart();
        // The selection goes first, so the typed digit replaces it and the digits it held do not
        // count against the maximum.
        texte.erase(static_cast<size_t>(debut), static_cast<size_t>(SelLength()));
        const int32_t chiffresAvant = KtEditTelephone::ChiffresAvant(texte, debut);
        if (CompterChiffres(Caracteres(texte)) < FMaxChiffres) {
            String chiffre;
            Ajouter(chiffre, caractere);
            texte.insert(static_cast<size_t>(debut), chiffre);
            EcrireEtPlacer(texte, chiffresAvant + 1);
        } else {
            EcrireEtPlacer(texte, chiffresAvant);
            erreurs.Inclure(ieLimitLength);
        }
    }
    DoInputErrors(erreurs);
}

void TKtNumTelephoneEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    // Erasing is done here because a literal removed alone would be put straight back by the
    // layout, and the key would seem to do nothing. Shift+Delete and a read-only field are left to
    // the base; Ctrl erases a whole group.
    if ((AKey == VK_BACK || AKey == VK_DELETE) && !ReadOnly() && !AShift.Contient(ssShift)) {
        Effacer(AKey == VK_BACK, AShift.Contient(ssCtrl));
        AKey = 0;
        return;
    }
    // Shift+Insert pastes the digits only; Ctrl+V does with its character.
    if (AKey == VK_INSERT && AShift.Contient(ssShift)) {
        AKey = 0;
        Perform(WM_PASTE, 0, 0);
        return;
    }
    TKtCustomEdit::KeyDown(AKey, AShift);
}

void TKtNumTelephoneEdit::Effacer(bool AArriere, bool AGroupe) {
    const String texte = Text();
    const int32_t debut = SelStart();
    const int32_t longueur = SelLength();
    if (longueur > 0) {
        String reste = texte;
        reste.erase(static_cast<size_t>(debut), static_cast<size_t>(longueur));
        TKtCustomEdit::SetText(reste);
        const int32_t p = std::min(debut, static_cast<int32_t>(Text().size()));
        Perform(EM_SETSEL, static_cast<WPARAM>(p), p);
        return;
    }
    std::vector<char32_t> c = Caracteres(texte);
    const int32_t n = static_cast<int32_t>(c.size());
    const int32_t gabarit = static_cast<int32_t>(FGabarit.size());
    int32_t curseur = IndiceCaractere(texte, debut);
    // In the digits beyond the template: one character, as a plain edit.
    if (curseur >= gabarit && !(AArriere && curseur == gabarit)) {
        if (AArriere) {
            c.erase(c.begin() + --curseur);
        } else if (curseur < n)
            c.erase(c.begin() + curseur);
        TKtCustomEdit::SetText(Texte(c));
        const int32_t p = PositionUnite(c, curseur);
        Perform(EM_SETSEL, static_cast<WPARAM>(p), p);
        return;
    }
    // The place in the template: the laid-out text ends with the template's end, unless
    // digits beyond it follow, and then it starts with it.
    int32_t place = n <= gabarit ? gabarit + curseur - n : curseur;
    // The place reads the template where the caret stands. With "1 23 45" (7 characters) in the
    // 17-character template and the caret after the 3, curseur is 4 and place is 17 + 4 - 7 = 14:
    // the digit place 13 is on its left and the space 14 on its right. The digits before the caret
    // are counted now, before any is erased.
    const int32_t chiffresAvant = CompterChiffres({c.begin(), c.begin() + curseur});
    int32_t supprimes = 0;
    if (AArriere) {
        // Literals beside the caret go with the digit behind them. In "1 23 45" with the caret
        // before the 4, Backspace takes the space and the 3, and the layout makes "12 45"; with
        // Ctrl it also takes the 2 and stops at the next literal, leaving "1 45".
        while (curseur > 0 && place > 0) {
            const bool chiffre = EstChiffre(FGabarit[static_cast<size_t>(place - 1)]);
            if (!chiffre && supprimes > 0) break;
            c.erase(c.begin() + --curseur);
            --place;
            if (chiffre && (++supprimes, !AGroupe)) break;
        }
    } else {
        while (curseur < static_cast<int32_t>(c.size()) && place < gabarit) {
            const bool chiffre = EstChiffre(FGabarit[static_cast<size_t>(place)]);
            if (!chiffre && supprimes > 0) break;
            c.erase(c.begin() + curseur);
            ++place;
            if (chiffre && (++supprimes, !AGroupe)) break;
        }
    }
    // Digits erased backwards lay before the caret and lower its rank; digits erased forwards lay
    // after it and do not.
    EcrireEtPlacer(Texte(c), AArriere ? chiffresAvant - supprimes : chiffresAvant);
}

// Only the digits are pasted, as many as the maximum leaves room for, straight into the
// text: the clipboard is only read, so whatever else it holds stays there.
void TKtNumTelephoneEdit::WMPaste(TMessage&) {
    if (ReadOnly()) return;
    const String colle = Clipboard()->AsText();
    if (colle.empty()) return;
    const String texte = Text();
    const int32_t debut = SelStart();
    const int32_t longueur = SelLength();
    // The selection is about to be replaced, so only the digits outside it take up room: with a
    // maximum of 12, 10 digits of which 3 are selected leave 12 - 7 = 5.
    const int32_t horsSelection =
        CompterChiffres(Caracteres(texte)) -
        CompterChiffres(
            Caracteres(texte.substr(static_cast<size_t>(debut), static_cast<size_t>(longueur))));
    int32_t place = std::max(0, FMaxChiffres - horsSelection);
    TInputErrors erreurs;
    String chiffres;
    int32_t pris = 0;
    // A bad character does not stop the paste: "+33 6 12" gives the digits 33612 and one report
    // for the "+", while spaces pass unreported.
    for (const char32_t c : Caracteres(colle)) {
        if (EstChiffre(c)) {
            if (place > 0) {
                Ajouter(chiffres, c);
                --place;
                ++pris;
            } else
                erreurs.Inclure(ieLimitLength);
        } else if (!EstEspace(c))
            erreurs.Inclure(ieBadChar);
    }
    DoInputErrors(erreurs);
    String nouveau = texte;
    nouveau.replace(static_cast<size_t>(debut), static_cast<size_t>(longueur), chiffres);
    EcrireEtPlacer(nouveau, KtEditTelephone::ChiffresAvant(texte, debut) + pris);
}

// --- dialling prefix --------------------------------------------------------------------------

TKtIndiceTelephoniqueEdit::TKtIndiceTelephoniqueEdit(TComponent* AOwner)
    : TKtNumTelephoneEdit(AOwner) {
    SetMasque(u"999");
    CalculerZone();
}

// The width depends on the font and on the pixel density, so it is computed again at each change
// of either; WMNCCalcSize and WMNCPaint only read it.
void TKtIndiceTelephoniqueEdit::CalculerZone() {
    FLargeurZone = 2 * TailleTexteSelonDPI(Font(), u"+", CurrentPPI()).cx;
}

void TKtIndiceTelephoniqueEdit::CreateWnd() {
    TKtNumTelephoneEdit::CreateWnd();
    CalculerZone();
    // The zone kept as soon as the window exists, not only from its first paint.
    Focus::RecalculerCadre(this);
}

void TKtIndiceTelephoniqueEdit::ChangeScale(int32_t AM, int32_t AD) {
    TKtNumTelephoneEdit::ChangeScale(AM, AD);
    CalculerZone();
}

void TKtIndiceTelephoniqueEdit::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtIndiceTelephoniqueEdit::ClassInfo(), AMessage);
    CalculerZone();
}

void TKtIndiceTelephoniqueEdit::WMNCCalcSize(TMessage& AMessage) {
    DispatchHerite(TKtIndiceTelephoniqueEdit::ClassInfo(), AMessage);
    auto* parametres = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam);
    // The inherited handling comes first; moving the left edge of its client rectangle then keeps
    // the text out of the strip.
    if (parametres) parametres->rgrc[0].Left += FLargeurZone;
    AMessage.Result = 0;
}

// The zone is reserved at the first paint, once the window shows.
void TKtIndiceTelephoniqueEdit::WMPaint(TMessage& AMessage) {
    if (!FCadreRecalcule && HandleAllocated() && Visible()) {
        // Set before the call, so that a paint brought on by the new frame does not ask for it
        // again.
        FCadreRecalcule = true;
        Focus::RecalculerCadre(this);
    }
    DispatchHerite(TKtIndiceTelephoniqueEdit::ClassInfo(), AMessage);
}

void TKtIndiceTelephoniqueEdit::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TKtIndiceTelephoniqueEdit::ClassInfo(), AMessage);
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    const TRect zone{0, 0, FLargeurZone, Height()};
    canevas->Brush()->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    canevas->Brush()->SetStyle(bsSolid);
    canevas->FillRect(zone);
    // The strip's last column, closing it off from the text: with a width of 16 the line is at x =
    // 15. Its colour tells whether the edit has the focus.
    if (BorderStyle() == bsSingle) {
        canevas->Pen()->SetStyle(psSolid);
        canevas->Pen()->SetWidth(1);
        canevas->Pen()->SetColor(Focused() ? CouleurCadreFocus() : clWindowFrame);
        canevas->MoveTo(zone.Right - 1, 0);
        canevas->LineTo(zone.Right - 1, Height());
    }
    canevas->SetFont(Font());
    KtJeuxCouleurs::InitialiserPolice(canevas->Font(), Font()->Style(), Font()->Size(),
                                      Font()->Color());
    canevas->Brush()->SetStyle(bsClear);
    DessinerTexteDansRect(*canevas, zone, u"+", taCenter, 0, clNone);
}

String TKtIndiceTelephoniqueEdit::MessageCaractereInterdit() {
    return RS_CaractereInterditIndice;
}

String TKtIndiceTelephoniqueEdit::MessageNombreMaxChiffres() {
    return RS_NombreMaxChiffresIndice;
}
