/*
 * Shows HTML source in a rich edit that indents and colours it, proposes words while the user
 * types, and can sit in a modal window with two buttons. Key messages first pass through WndProc,
 * which may hand them to the proposal list or to the editing helpers; a typed character is handled
 * later, through a posted message, once it is in the text. That step refreshes the proposals and
 * restarts a timer, whose tick recolours the caret's line. Colouring works by moving the
 * selection, so the routines that start it save and restore the caret. One vocabulary serves both
 * the proposals and the marking of unknown tag names.
 */
#include "debug/KtHTMLMemoDebug.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <span>

KT_DEFINIR_CLASSE(TSuggestListBoxHTMLMemoDebug, TSuggestListBox)
KT_DEFINIR_CLASSE(TKtHTMLMemoDebug, TCustomRichEdit, IHTMLMemoDebug)
KT_DEFINIR_CLASSE(TShowSourceForm, TKtSkinForm)

using namespace KtHTMLMemoDebug;

namespace {

// The work that follows a typed character, once the editor has put it in the text.
constexpr uint32_t WM_APRESCARACTERE = WM_APP + 0x102;
constexpr int32_t SansLimite = 2147483647;
// Deeper levels share the last indentation, so that a text of many unclosed tags (a plain br
// opens a level) gives a text linear in its size, not quadratic.
constexpr int32_t RetraitMaximal = 200;
constexpr uint16_t Entree = 13;
constexpr uint16_t RetourArriere = 8;
constexpr uint16_t Echap = 27;

constexpr TColor Noir = static_cast<TColor>(RGB(0, 0, 0));
constexpr TColor Bleu = static_cast<TColor>(RGB(0, 0, 255));
constexpr TColor Rouge = static_cast<TColor>(RGB(255, 0, 0));
constexpr TColor Violet = static_cast<TColor>(RGB(128, 0, 128));

constexpr std::u16string_view SeparateursMot = u"\n\r \"#(),/:;<>[]{}";
// After the word, one of these means the word is not a tag name being typed.
constexpr std::u16string_view FinsNomBalise = u" \"/:;>";

// The search resumes after the replaced piece, so inserted text is not scanned again and replacing
// ">" by a text that contains ">" still ends. ADe must not be empty: an empty pattern would match
// at the same place forever.
String Remplacer(const String& ATexte, std::u16string_view ADe, std::u16string_view AVers) {
    String r;
    r.reserve(ATexte.size());
    size_t i = 0;
    for (size_t p = ATexte.find(ADe); p != String::npos; p = ATexte.find(ADe, i)) {
        r.append(ATexte, i, p - i);
        r.append(AVers);
        i = p + ADe.size();
    }
    r.append(ATexte, i, String::npos);
    return r;
}

// A line made only of spaces counts in full; tabs do not count.
int32_t EspacesEnTete(std::u16string_view ALigne) {
    const size_t n = ALigne.find_first_not_of(u' ');
    return static_cast<int32_t>(n == std::u16string_view::npos ? ALigne.size() : n);
}

int32_t Longueur(const String& ATexte) {
    return static_cast<int32_t>(ATexte.size());
}

template <size_t N>
void Ajouter(TStringList& AListe, const std::array<KtHtmlVocabulaire::Mot, N>& AMots) {
    for (const KtHtmlVocabulaire::Mot m : AMots)
        AListe.Add(String(m));
}

// The 1-based span [ADebut, AFin] lies inside one range, ends included.
bool DansUnePlage(const std::vector<TKtHTMLMemoDebug::TypeMatch>& APlages, int32_t ADebut,
                  int32_t AFin) {
    return std::any_of(APlages.begin(), APlages.end(), [&](const auto& p) {
        return ADebut >= p.Start && ADebut <= p.Stop && AFin >= p.Start && AFin <= p.Stop;
    });
}

// Gives the 1-based tag ranges of one line, ends included. A tag left open stops just before the
// next "<", or at the end of the line: "<a <b>" gives 1 to 3 and 4 to 6.
std::vector<TKtHTMLMemoDebug::TypeMatch> PlagesBalises(const String& ALigne) {
    std::vector<TKtHTMLMemoDebug::TypeMatch> plages;
    const int32_t n = Longueur(ALigne);
    bool ouverte = false;
    for (int32_t i = 1; i <= n; ++i) {
        if (ALigne[i - 1] == u'<') {
            if (ouverte) plages.back().Stop = i - 1;
            plages.push_back({i, n});
            ouverte = true;
        } else if (ALigne[i - 1] == u'>' && !plages.empty()) {
            plages.back().Stop = i;
            ouverte = false;
        }
    }
    return plages;
}

} // namespace

// --- the proposal list -------------------------------------------------------------------------

TSuggestListBoxHTMLMemoDebug::TSuggestListBoxHTMLMemoDebug(TComponent* AOwner,
                                                           IHTMLMemoDebug* AMemo)
    : TSuggestListBox(AOwner), FMemo(AMemo) {}

void TSuggestListBoxHTMLMemoDebug::ValiderSuggestion() {
    const int32_t i = ItemIndex();
    if (i < 0) {
        KtSuggestListBox::MasquerFenetre(this);
        return;
    }
    // InsererSuggestion hides the list itself, so only the path without a selection has to do it
    // here.
    if (FMemo) FMemo->InsererSuggestion(Items()->Strings(i));
}

// --- unit functions ------------------------------------------------------------------------------

String KtHTMLMemoDebug::TexteIndente(const String& ATexte) {
    // Puts each tag on a line of its own, then indents by two spaces per open level: "<p>Hi</p>"
    // becomes "<p>", "  Hi" and "</p>".
    String t = Remplacer(ATexte, u"\t", u"");
    t = Remplacer(t, u">", u">\r\n");
    t = Remplacer(t, u"</", u"\r\n</");
    // This also hits the "</" already moved to a new line; the doubled breaks only give empty
    // lines, dropped below.
    t = Remplacer(t, u"<", u"\r\n<");
    TStringList brutes;
    brutes.SetText(t);
    // Kept in a new list rather than deleted in place: linear on texts of many tags.
    std::vector<String> lignes;
    lignes.reserve(static_cast<size_t>(brutes.Count()));
    for (int i = 0; i < brutes.Count(); ++i) {
        const String ligne(Trim(brutes.Strings(i)));
        if (!ligne.empty()) lignes.push_back(KtHTMLUtils::ReduireEspaces(ligne));
    }
    int32_t profondeur = 0;
    String r;
    for (const String& ligne : lignes) {
        int32_t retrait = 2 * profondeur;
        if (ligne.size() >= 2 && ligne[0] == u'<') {
            if (ligne[1] == u'/') {
                // A closing tag steps back before it is written, so it lines up with its opening
                // tag.
                retrait = std::max(0, 2 * profondeur - 2);
                // Stray closing tags can take the depth below zero.
                --profondeur;
            } else if (ligne[ligne.size() - 2] != u'/') {
                // Reached by tags that do not end in "/>", so a self-closed tag leaves the depth
                // alone.
                ++profondeur;
            }
        }
        // The lower bound matters as much as the upper one: a negative indentation converted to
        // size_t would ask for a huge string.
        r.append(static_cast<size_t>(std::clamp(retrait, 0, RetraitMaximal)), u' ');
        r += ligne;
        r += u"\r\n";
    }
    return r;
}

// Lines a and b give "  'a'", then "+ 'b';" on the next line. An empty list gives ";" alone.
String KtHTMLMemoDebug::ExpressionSource(const TStrings& ALignes) {
    String r;
    for (int i = 0; i < ALignes.Count(); ++i)
        r += Format(i == 0 ? u"  '%s'" : u"\r\n+ '%s'", {ALignes.Strings(i)});
    return r + u";";
}

// --- the memo ------------------------------------------------------------------------------------

TKtHTMLMemoDebug::TKtHTMLMemoDebug(TComponent* AOwner)
    : TCustomRichEdit(AOwner), FMots(std::make_unique<TStringList>()) {
    Font()->SetName(u"Courier New");
    Font()->SetSize(9);
    SetPlainText(true);
    SetScrollBars(ssBoth);
    SetWordWrap(false);
    FMots->SetCaseSensitive(false);
    // The memo is both the owner of the list and the target of its insertions.
    FListe = Creer<TSuggestListBoxHTMLMemoDebug>(this, this);
}

TKtHTMLMemoDebug::~TKtHTMLMemoDebug() {
    // HandleAllocated is asked first, so that destruction does not request the handle of a window
    // that is not there.
    if (FMinuterie != 0 && HandleAllocated()) KillTimer(Handle(), FMinuterie);
}

HRESULT TKtHTMLMemoDebug::QueryInterface(const TGUID& AIID, void** AObj) {
    // Found through the class's own interface table; an unknown identifier sets the result to null
    // and returns E_NOINTERFACE.
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TKtHTMLMemoDebug::ChargerVocabulaire() {
    using namespace KtHtmlVocabulaire;
    // Tags, CSS properties, attributes and values share one list, so ColorerLigne accepts a tag
    // name that matches any of these words. Clearing first makes a second load harmless.
    TStringList& l = *FMots;
    l.BeginUpdate();
    l.Clear();
    Ajouter(l, BalisesBlock);
    Ajouter(l, BalisesInline);
    Ajouter(l, ProprietesCss);
    Ajouter(l, Attributs);
    Ajouter(l, PrefixesImagesData);
    Ajouter(l, MotsTextDecoration);
    Ajouter(l, MotsFontStyle);
    Ajouter(l, MotsFontSize);
    Ajouter(l, MotsFontWeight);
    Ajouter(l, MotsTypeOl);
    Ajouter(l, MotsTypeUl);
    Ajouter(l, MotsTypeInput);
    Ajouter(l, MotsTextAlign);
    Ajouter(l, MotsVerticalAlign);
    Ajouter(l, MotsOverflow);
    Ajouter(l, MotsTextOverflow);
    Ajouter(l, MotsWhiteSpace);
    l.EndUpdate();
}

void TKtHTMLMemoDebug::FormaterSource(bool AColorer) {
    const TCursor ancien = Screen ? Screen->Cursor() : crDefault;
    if (Screen) Screen->SetCursor(crHourGlass);
    // A character index, not a place in the markup: after the text has been indented anew it may
    // fall beside different characters.
    const int32_t caret = SelStart();
    Lines()->BeginUpdate();
    try {
        // Must precede the colouring, because replacing the text changes the offsets that the
        // colours are laid on.
        Indenter();
        if (AColorer) ColorerTout();
    } catch (...) {
        SetSelStart(caret);
        // The caret, the update lock and the cursor are restored on both paths; a missed EndUpdate
        // would leave the memo's updates suspended.
        Lines()->EndUpdate();
        if (Screen) Screen->SetCursor(ancien);
        throw;
    }
    SetSelStart(caret);
    Lines()->EndUpdate();
    if (Screen) Screen->SetCursor(ancien);
}

void TKtHTMLMemoDebug::Indenter() {
    Font()->SetName(u"Courier New");
    Font()->SetSize(9);
    SetText(TexteIndente(Text()));
}

void TKtHTMLMemoDebug::Colorer(int32_t ADebut, int32_t AFin, TColor ACouleur, uint8_t ASoulignement,
                               bool AGras) {
    // An inverted interval means nothing to paint, and callers rely on this for empty lines and
    // empty names.
    if (AFin < ADebut) return;
    // Positions are 1-based with both ends included, while the selection is 0-based: 1 to 3
    // selects from 0 over 3 characters. The selection is left there, for the caller to restore.
    SetSelStart(ADebut - 1);
    SetSelLength(AFin - ADebut + 1);
    CHARFORMAT2 f;
    // The mask names the fields the control must apply; those outside it keep their present
    // formatting.
    f.dwMask = CFM_COLOR | CFM_BOLD | CFM_WEIGHT | CFM_UNDERLINE | CFM_UNDERLINETYPE;
    f.crTextColor = static_cast<uint32_t>(ACouleur);
    f.dwEffects = (AGras ? CFE_BOLD : 0) | (ASoulignement != CFU_UNDERLINENONE ? CFE_UNDERLINE : 0);
    // Weight is sent beside the bold flag, 700 being the usual bold and 400 the normal weight.
    f.wWeight = AGras ? 700 : 400;
    f.bUnderlineType = ASoulignement;
    Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
}

bool TKtHTMLMemoDebug::ColorerEntre(const String& ALigne, int32_t AOffset, Char AOuvrant,
                                    Char AFermant, TColor ACouleur,
                                    const std::vector<TypeMatch>* APlages) {
    bool colore = false;
    // Skipping the indentation keeps its spaces from being taken as openers when AOuvrant is a
    // space.
    size_t i = static_cast<size_t>(EspacesEnTete(ALigne));
    while (i < ALigne.size()) {
        const size_t o = ALigne.find(AOuvrant, i);
        if (o == String::npos) break;
        // Searching from o + 1 lets the same character open and close, as quotes do.
        const size_t f = ALigne.find(AFermant, o + 1);
        if (f == String::npos) break;
        // Both delimiters are included: in <a href="x"> the space and "=" pair gives 3 to 8.
        const auto debut = static_cast<int32_t>(o + 1), fin = static_cast<int32_t>(f + 1);
        // With ranges given, a pair that runs from one tag into another, or into the text between
        // them, is left unpainted.
        if (!APlages || DansUnePlage(*APlages, debut, fin)) {
            Colorer(AOffset + debut, AOffset + fin, ACouleur, CFU_UNDERLINENONE, true);
            colore = true;
        }
        // Resuming after the closer keeps a closing quote from opening the next pair.
        i = f + 1;
    }
    return colore;
}

void TKtHTMLMemoDebug::ColorerLigne(int32_t AOffset, const String& ALigne) {
    // The whole line goes back to plain black first, which wipes earlier colours and underlines;
    // the later passes paint over it, so their order counts.
    Colorer(AOffset + 1, AOffset + Longueur(ALigne), Noir, CFU_UNDERLINENONE, false);
    if (!ColorerEntre(ALigne, AOffset, u'<', u'>', Bleu, nullptr)) return;
    const std::vector<TypeMatch> plages = PlagesBalises(ALigne);
    // Each pass runs only if the one before it painted something. Quoted values come after
    // attribute names because a space inside a value may have started a red span that violet must
    // cover again.
    if (ColorerEntre(ALigne, AOffset, u' ', u'=', Rouge, &plages) &&
        ColorerEntre(ALigne, AOffset, u'"', u'"', Violet, &plages))
        ColorerEntre(ALigne, AOffset, u'<', u' ', Bleu, &plages);
    for (const TypeMatch& p : plages) {
        // The name runs from after the "<" to the first space, "/" or ">" of the range.
        const std::u16string_view plage = std::u16string_view(ALigne).substr(
            static_cast<size_t>(p.Start), static_cast<size_t>(std::max(0, p.Stop - p.Start)));
        // Start is 1-based, so used as an index it already points after the "<". For "<foo>" the
        // view is "foo>", fin is 3, and 2 to 4 gets underlined if the name is unknown. A closing
        // tag gives an empty name, whose inverted interval Colorer ignores.
        const size_t fin = plage.find_first_of(u" />");
        // No end of name on this line yet: nothing is judged.
        if (fin == std::u16string_view::npos) continue;
        const String nom(plage.substr(0, fin));
        if (Mots()->IndexOf(nom) >= 0) continue;
        Colorer(AOffset + p.Start + 1, AOffset + p.Start + static_cast<int32_t>(fin), Rouge,
                CFU_UNDERLINEWAVE, true);
    }
}

void TKtHTMLMemoDebug::ColorerTout() {
    // Loaded before any line is coloured; with an empty vocabulary each tag name would be marked
    // as unknown.
    if (FMots->Count() == 0) ChargerVocabulaire();
    SelectAll();
    SelAttributes()->SetName(u"Courier New");
    Colorer(1, GetTextLen(), Noir, CFU_UNDERLINENONE, false);
    int32_t offset = 0;
    for (int i = 0; i < Lines()->Count(); ++i) {
        const String ligne = Lines()->Strings(i);
        ColorerLigne(offset, ligne);
        // A rich edit counts a line break as one character: after a first line "<p>" the second
        // starts at offset 4.
        offset += Longueur(ligne) + 1;
    }
    // From now on typing restarts the colouring timer; before a first full colouring, it does not.
    FColorationVivante = true;
}

// Runs from the timer, which ApresCaractere starts only after ColorerTout, so the vocabulary is
// already loaded.
void TKtHTMLMemoDebug::ColorerLigneCourante() {
    const TPoint caret = CaretPos();
    if (caret.Y < 0 || caret.Y >= Lines()->Count()) return;
    const int32_t debut = SelStart(), longueur = SelLength();
    const String ligne = Lines()->Strings(caret.Y);
    // Asking the control for the line's first character avoids adding up the lengths of the lines
    // above.
    const auto offset = static_cast<int32_t>(Perform(EM_LINEINDEX, caret.Y, 0));
    Lines()->BeginUpdate();
    ColorerLigne(offset, ligne);
    // What is typed next at the end of the line starts plain.
    if (caret.X == Longueur(ligne) && caret.X > 0)
        Colorer(offset + caret.X, offset + caret.X, Noir, CFU_UNDERLINENONE, false);
    // Colouring moved the selection; without this the next typed character would go to the wrong
    // place.
    SetSelStart(debut);
    SetSelLength(longueur);
    Lines()->EndUpdate();
}

// --- editing keys ----------------------------------------------------------------------------

void TKtHTMLMemoDebug::RemplacerDansLigne(int32_t ALigne, int32_t AColonne, int32_t ALongueur,
                                          const String& ATexte) {
    // The column is 0-based within the line. An empty ATexte simply deletes the ALongueur
    // characters.
    const auto debut = static_cast<int32_t>(Perform(EM_LINEINDEX, ALigne, 0));
    SetSelStart(debut + AColonne);
    SetSelLength(ALongueur);
    SetSelText(ATexte);
}

bool TKtHTMLMemoDebug::ToucheDebut() {
    const TPoint caret = CaretPos();
    if (caret.X == 0 || caret.Y >= Lines()->Count()) return false;
    const int32_t espaces = EspacesEnTete(Lines()->Strings(caret.Y));
    // False leaves the key to the editor. With four spaces of indentation, Home from column 10
    // goes to column 4, and a second press gets the editor's own behaviour.
    if (espaces == 0 || caret.X == espaces) return false;
    SetCaretPos({espaces, caret.Y});
    return true;
}

bool TKtHTMLMemoDebug::ToucheRetourArriere() {
    const TPoint caret = CaretPos();
    if (caret.Y >= Lines()->Count() || SelLength() != 0) return false;
    const String ligne = Lines()->Strings(caret.Y);
    if (caret.X > Longueur(ligne)) return false;
    int32_t espaces = 0;
    // Counts the spaces directly left of the caret, not those of the whole line.
    while (espaces < caret.X && ligne[static_cast<size_t>(caret.X - espaces - 1)] == u' ')
        ++espaces;
    // A single space or none is an ordinary deletion, left to the editor.
    if (espaces < 2) return false;
    if (espaces < caret.X) {
        // Text before the run: the run shrinks to one space.
        RemplacerDansLigne(caret.Y, caret.X - espaces, espaces, u" ");
        return true;
    }
    int32_t retires = espaces;
    if (caret.Y > 0) {
        const int32_t precedent = EspacesEnTete(Lines()->Strings(caret.Y - 1));
        // Steps back to the indentation of the line above: at column 6 under a line indented by 4,
        // two spaces go. If the line above is indented as far or further, all six go.
        if (precedent < caret.X) retires = caret.X - precedent;
    }
    RemplacerDansLigne(caret.Y, caret.X - retires, retires, u"");
    return true;
}

void TKtHTMLMemoDebug::IndenterNouvelleLigne() {
    const TPoint caret = CaretPos();
    // Y may equal the line count, since only the line above is read.
    if (caret.X != 0 || caret.Y <= 0 || caret.Y > Lines()->Count()) return;
    const int32_t espaces = EspacesEnTete(Lines()->Strings(caret.Y - 1));
    if (espaces == 0) return;
    // Copies the indentation of the line above to the caret, which Enter has just put at column 0.
    SetSelText(String(static_cast<size_t>(espaces), u' '));
}

// --- proposals and insertion -----------------------------------------------------------------

String TKtHTMLMemoDebug::MotSousCurseur() {
    // These two fields outlive the call: InsererSuggestion uses them to know what to replace. Zero
    // means that no word was found.
    FDebutMot = FFinMot = 0;
    const TPoint caret = CaretPos();
    const String ligne = caret.Y < Lines()->Count() ? Lines()->Strings(caret.Y) : String();
    if (ligne.empty() || caret.X > Longueur(ligne)) {
        MasquerListe();
        return {};
    }
    const auto separateur = [&](int32_t i) {
        return SeparateursMot.find(ligne[static_cast<size_t>(i)]) != std::u16string_view::npos;
    };
    int32_t debut = caret.X;
    // The word extends on both sides of the caret, so letters to its right belong to it as well.
    while (debut > 0 && !separateur(debut - 1))
        --debut;
    int32_t fin = caret.X;
    while (fin < Longueur(ligne) && !separateur(fin))
        ++fin;
    // Stored 1-based with both ends included: in "<di" with the caret at 3 they are 2 and 3. An
    // empty word leaves the end one below the start.
    FDebutMot = debut + 1;
    FFinMot = fin;
    return ligne.substr(static_cast<size_t>(debut), static_cast<size_t>(fin - debut));
}

void TKtHTMLMemoDebug::ProposerSuggestions() {
    const String mot = MotSousCurseur();
    if (mot.empty()) {
        MasquerListe();
        return;
    }
    const TPoint caret = CaretPos();
    const String ligne = Lines()->Strings(caret.Y);
    const std::u16string_view avant =
        std::u16string_view(ligne).substr(0, static_cast<size_t>(caret.X));
    const size_t balise = avant.find_last_of(u"<>");
    // Words are proposed only inside a tag, that is when the nearest bracket before the caret is
    // "<"; after "<p>te" nothing is looked up.
    if (balise == std::u16string_view::npos || avant[balise] == u'>') return;
    if (FMots->Count() == 0) ChargerVocabulaire();
    FListe->Items()->BeginUpdate();
    FListe->Clear();
    for (int i = 0; i < FMots->Count(); ++i) {
        const String m = FMots->Strings(i);
        // Compares the case exactly and uses the whole word under the caret, not just the part
        // before it.
        if (m.starts_with(mot)) FListe->Items()->Add(m);
    }
    FListe->Items()->EndUpdate();
    if (FListe->Count() == 0) {
        MasquerListe();
        return;
    }
    PlacerListe();
    // The first word is selected at once, so Enter can accept it without an arrow key.
    FListe->SetItemIndex(0);
    FListe->Handle();
    // The list must not take the focus: the keys go on reaching the memo, which drives the list
    // through ToucheListe.
    KtSuggestListBox::MontrerSansActiver(FListe);
}

void TKtHTMLMemoDebug::PlacerListe() {
    TCanvas* c = FListe->Canvas();
    // The canvas is borrowed twice: with the memo's font to get the height of its line, then with
    // the list's own font to size 30 characters by 6 rows.
    c->Font()->Assign(Font());
    const int32_t ligne = c->TextHeight(u"0");
    c->Font()->Assign(FListe->Font());
    const int32_t largeur = 30 * c->TextWidth(u"0");
    const int32_t hauteur = 6 * c->TextHeight(u"0");
    POINTL p;
    Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), SelStart());
    // The control answers in client coordinates, while the pop-up is placed on the screen.
    TPoint haut = ClientToScreen({p.x, p.y});
    const TPoint basMemo = ClientToScreen({0, Height()});
    // With the caret's line at 300, 15 high, a list of 90 would end at 405; if the memo's bottom
    // is at 380, the list goes up to 210.
    if (haut.Y + ligne + hauteur > basMemo.Y)
        haut.Y -= hauteur; // above the caret's line, so that the list stays over the memo
    else
        haut.Y += ligne;
    FListe->SetBounds(haut.X, haut.Y, largeur, hauteur);
}

void TKtHTMLMemoDebug::MasquerListe() {
    KtSuggestListBox::MasquerFenetre(FListe);
}

void TKtHTMLMemoDebug::InsererSuggestion(const String& AMot) {
    MasquerListe();
    if (CanFocus()) SetFocus();
    const TPoint caret = CaretPos();
    // Refuses when no word was recorded, but lets an empty one through, where the end is one below
    // the start.
    if (FDebutMot < 1 || FFinMot < FDebutMot - 1 || caret.Y >= Lines()->Count()) return;
    const String ligne = Lines()->Strings(caret.Y);
    // The line may have become shorter since the word was recorded.
    if (FFinMot > Longueur(ligne)) return;
    const auto debut = static_cast<size_t>(FDebutMot - 1), fin = static_cast<size_t>(FFinMot);
    const std::u16string_view avant = std::u16string_view(ligne).substr(0, debut);
    const std::u16string_view apres = std::u16string_view(ligne).substr(fin);
    String nouvelle = String(avant) + AMot;
    const size_t coupure = avant.find_last_of(u"< \"/:;>");
    // The word is a tag name when the nearest delimiter before it is "<" and the rest of the line
    // holds none of the characters that would end a name.
    const bool nomBalise = apres.find_first_of(FinsNomBalise) == std::u16string_view::npos &&
                           coupure != std::u16string_view::npos && avant[coupure] == u'<';
    // Completing "<di" with "div" gives "<div></div>".
    if (nomBalise) nouvelle += Format(u"></%s>", {AMot});
    nouvelle += apres;
    RemplacerDansLigne(caret.Y, 0, Longueur(ligne), nouvelle);
    // Just after the inserted word; in the example column 4, before the ">", where attributes can
    // be typed.
    SetCaretPos({static_cast<int32_t>(debut + AMot.size()), caret.Y});
}

// --- the window procedure ----------------------------------------------------------------------

bool TKtHTMLMemoDebug::ToucheListe(uint16_t ATouche) {
    switch (ATouche) {
    case VK_RETURN:
        FListe->ValiderSuggestion();
        return true;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        // These keys close the list and are used up doing so; the caret does not move.
        MasquerListe();
        return true;
    case VK_UP:
    case VK_DOWN: {
        const int32_t i = FListe->ItemIndex() + (ATouche == VK_UP ? -1 : 1);
        // Stops at both ends instead of wrapping. The bounds hold because ProposerSuggestions
        // hides the list when it is empty.
        FListe->SetItemIndex(std::clamp(i, 0, FListe->Count() - 1));
        return true;
    }
    default:
        return false;
    }
}

void TKtHTMLMemoDebug::ToucheBas(TMessage& AMessage) {
    // Cleared on each key press, so a flag left by a key that produces no character, such as Home,
    // cannot swallow a later one.
    FAvalerCaractere = false;
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    bool prise;
    if (FListe->Visible())
        prise = ToucheListe(touche);
    else
        prise =
            (touche == VK_BACK && ToucheRetourArriere()) || (touche == VK_HOME && ToucheDebut());
    if (!prise) {
        TCustomRichEdit::WndProc(AMessage);
        return;
    }
    AMessage.Result = 1;
    // The WM_CHAR of this key still arrives even though the key press was handled; without the
    // flag, Enter would accept a word and also break the line.
    FAvalerCaractere = true;
}

void TKtHTMLMemoDebug::ApresCaractere(Char ACaractere) {
    if (ACaractere == Entree)
        IndenterNouvelleLigne();
    else if (ACaractere == RetourArriere || ACaractere == Echap ||
             (ACaractere >= 33 && ACaractere <= 40)) {
        // These characters only refresh a list that is already open; they never open one.
        if (FListe->Visible()) ProposerSuggestions();
    } else {
        ProposerSuggestions();
    }
    if (FColorationVivante) RelancerMinuterie();
}

void TKtHTMLMemoDebug::RelancerMinuterie() {
    // Each character pushes the tick back, so colouring waits for a pause in typing.
    if (FMinuterie != 0) KillTimer(Handle(), FMinuterie);
    FMinuterie = SetTimer(Handle(), IdMinuterieColoration, DelaiColorationMs);
}

void TKtHTMLMemoDebug::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
        ToucheBas(AMessage);
        return;
    case WM_CHAR:
        // One flag drops one character; the base class never sees it.
        if (FAvalerCaractere) {
            FAvalerCaractere = false;
            AMessage.Result = 1;
            return;
        }
        TCustomRichEdit::WndProc(AMessage);
        // The editor puts the character in once the key's messages are through.
        if (AMessage.Result == 0) PostMessage(Handle(), WM_APRESCARACTERE, AMessage.WParam, 0);
        return;
    case WM_APRESCARACTERE:
        ApresCaractere(static_cast<Char>(AMessage.WParam));
        return;
    case WM_TIMER:
        // Timers with another identifier go on to the base class.
        if (AMessage.WParam != IdMinuterieColoration) break;
        // Window timers repeat, so this one is stopped at its first tick to fire once per pause.
        KillTimer(Handle(), FMinuterie);
        FMinuterie = 0;
        // Works on the line where the caret is at the tick, which may no longer be the line typed
        // in.
        ColorerLigneCourante();
        return;
    default:
        break;
    }
    TCustomRichEdit::WndProc(AMessage);
    // The focus gone elsewhere too: the pop-up would stay over another window.
    if (AMessage.Msg == WM_CANCELMODE || AMessage.Msg == WM_CAPTURECHANGED ||
        AMessage.Msg == CM_CANCELMODE || AMessage.Msg == WM_KILLFOCUS)
        MasquerListe();
}

// --- the source window -----------------------------------------------------------------------

namespace {

void RessourceShowSourceForm(TShowSourceForm& AFiche) {
    OuvrirFiche(AFiche, {.BorderStyle = bsSizeable,
                         .BorderIcons = TBorderIcons{biSystemMenu, biMinimize},
                         .ClientSize = TSize{608, 402}});
    auto bouton = [&AFiche](const char16_t* ANom, const char16_t* ALibelle) {
        auto* b = plateforme::EnfantFiche<TButton>(AFiche, &AFiche, ANom, alBottom);
        b->SetCaption(ALibelle);
        b->SetHeight(25);
        return b;
    };
    AFiche.BtnApply = bouton(u"BtnApply", u"Apply");
    AFiche.BtnConvertir = bouton(u"BtnConvertir", u"Convertir en chaîne de code source");
    // The designed places: "Apply" at the very bottom, the conversion just above it.
    AFiche.BtnConvertir->SetTop(352);
    // The tops fix the stacking: 377 + 25 is the client height of 402, and 352 + 25 reaches the
    // top of this button.
    AFiche.BtnApply->SetTop(377);
}

} // namespace

KT_RESSOURCE_FICHE(TShowSourceForm, RessourceShowSourceForm)

void TShowSourceForm::DoShow() {
    // Formatting waits until the window is shown and the text has been set.
    if (Memo) Memo->FormaterSource(true);
    TKtSkinForm::DoShow();
    // After the form base's own placement at its show: the caller's place wins.
    if (!Bornes.IsEmpty()) SetBounds(Bornes.Left, Bornes.Top, Bornes.Width(), Bornes.Height());
}

bool TKtHTMLMemoDebug::AfficherSource(const String& AText, TRect& ARect,
                                      const Ref<TApplyProc>& AApply) {
    // Released through Free on each way out, exceptions included; the memo goes with the form that
    // owns it.
    std::unique_ptr<TShowSourceForm, void (*)(TShowSourceForm*)> fiche(
        Creer<TShowSourceForm>(nullptr), [](TShowSourceForm* AFiche) { AFiche->Free(); });
    fiche->Receveur = AApply;
    auto* memo = Creer<TKtHTMLMemoDebug>(fiche.get());
    memo->SetParent(fiche.get());
    memo->SetAlign(alClient);
    memo->SetMaxLength(SansLimite);
    memo->SetText(AText);
    fiche->Memo = memo;
    TShowSourceForm* f = fiche.get();
    // The handlers capture the plain pointer; they are stored in the form and its buttons, and the
    // unique_ptr keeps the form until this function returns.
    f->BtnApply->OnClick = [f](TObject*) {
        // Applying sends the text as it stands now and does not close the window; without a
        // receiver the click does nothing.
        if (f->Receveur) f->Receveur->Appliquer(f->Memo->Text());
    };
    f->BtnConvertir->OnClick = [f](TObject*) {
        // Replaces the memo's content, so a later Apply would send the expression and no longer
        // the HTML.
        f->Memo->SetText(ExpressionSource(*f->Memo->Lines()));
    };
    f->OnKeyDown = [f](TObject*, uint16_t& AKey, TShiftState) {
        if (AKey != VK_ESCAPE) return;
        // Zero marks the key as handled.
        AKey = 0;
        f->SetModalResult(mrCancel);
    };
    // Must be set before ShowModal, because DoShow reads it; an empty rectangle keeps the form's
    // own placement.
    f->Bornes = ARect;
    const TModalResult resultat = f->ShowModal();
    // Read back whatever the result, so the caller can open the next window where this one was
    // left.
    ARect = f->BoundsRect();
    return resultat == mrOk;
}
