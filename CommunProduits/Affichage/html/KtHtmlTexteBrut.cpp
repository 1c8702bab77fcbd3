#include "CommunProduits/Affichage/html/KtHtmlTexteBrut.h"

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

#include <vector>

namespace {

constexpr std::u16string_view kFinLigne = u"\r\n";
constexpr std::u16string_view kMarge = u"│ ";
// Blocks nested deeper give their text to the block at this depth, without a box, bullet
// or cell edge of their own: each level copies its text into its parent's and each box
// widens every line it holds, so without a bound a hostile nesting would cost the square
// of its size or more.
constexpr size_t kBlocsImbriquesMax = 64;

bool FinitPar(const String& ATexte, std::u16string_view AFin) {
    return ATexte.size() >= AFin.size() &&
           std::u16string_view(ATexte).substr(ATexte.size() - AFin.size()) == AFin;
}

// A line break unless the text is empty or already ends with one.
void CasserLigne(String& ATexte) {
    if (!ATexte.empty() && !FinitPar(ATexte, kFinLigne)) ATexte += kFinLigne;
}

String Trait(size_t ANombre) {
    return String(ANombre, u'─');
}

// Every line break followed by the box's left edge.
String AvecMarges(const String& ATexte) {
    String r;
    r.reserve(ATexte.size() + ATexte.size() / 8);
    for (size_t i = 0; i < ATexte.size(); ++i) {
        if (ATexte.compare(i, kFinLigne.size(), kFinLigne) == 0) {
            r += kFinLigne;
            r += kMarge;
            ++i;
        } else {
            r += ATexte[i];
        }
    }
    return r;
}

String Encadrer(const String& ATexte) {
    String s = AvecMarges(u"┌" + Trait(49) + u"┐" + String(kFinLigne) + ATexte);
    CasserLigne(s);
    return s + u"└" + Trait(49) + u"┘" + String(kFinLigne);
}

bool Ignore(TypeHtmlBlock AType) {
    return AType == hbHead || AType == hbMeta || AType == hbScript || AType == hbLink;
}

// The finished text of a block, as it goes into its parent's.
String TexteDuBloc(const THtmlBlock& ABloc, String ATexte) {
    if (Trim(ATexte).empty()) return String();
    switch (ABloc.BlockType()) {
    case hbLi:
        return u"● " + ATexte;
    case hbTable:
    case hbFieldSet:
        return Encadrer(ATexte);
    case hbTd:
        return ATexte + String(kMarge);
    default:
        return ATexte;
    }
}

// A node whose children are being walked; an inline writes into the text of the block
// frame that holds it (Proprio).
struct TCadre {
    const THtmlContent* Noeud;
    size_t Suivant;
    size_t Proprio;
    String Texte;
};

// An inline child: its text, or true when its children are to be walked.
bool TraiterInline(const THtmlInLine& AInline, String& ATexte) {
    switch (AInline.InLineType()) {
    case hiBr:
        ATexte += kFinLigne;
        return false;
    case hiHr:
        ATexte += Trait(51) + String(kFinLigne);
        return false;
    case hiText:
        if (!FinitPar(ATexte, u" ")) ATexte += u' ';
        ATexte += AInline.ClearText();
        return false;
    default:
        return true;
    }
}

} // namespace

String TexteBrutHtml(const THtmlContent& ARacine) {
    std::vector<TCadre> pile;
    pile.push_back(TCadre{&ARacine, 0, 0, String()});
    size_t blocs = 0;
    for (;;) {
        const size_t haut = pile.size() - 1;
        const TCadre& cadre = pile[haut];
        const auto& enfants = cadre.Noeud->ChildNodes();
        if (cadre.Suivant == enfants.size()) {
            if (haut == 0) return std::move(pile[0].Texte);
            TCadre fini = std::move(pile.back());
            pile.pop_back();
            // A block frame owns its text; it goes into its parent's when done.
            if (fini.Proprio == haut) {
                --blocs;
                pile[pile.back().Proprio].Texte +=
                    TexteDuBloc(*fini.Noeud->CommeBloc(), std::move(fini.Texte));
            }
            continue;
        }
        const THtmlContent& enfant = *enfants[pile[haut].Suivant++];
        String& texte = pile[pile[haut].Proprio].Texte;
        if (const THtmlBlock* bloc = enfant.CommeBloc()) {
            if (Ignore(bloc->BlockType())) continue;
            if (bloc->BlockType() != hbTd) CasserLigne(texte);
            const bool propre = blocs < kBlocsImbriquesMax;
            blocs += propre ? 1 : 0;
            const size_t proprio = propre ? pile.size() : pile[haut].Proprio;
            pile.push_back(TCadre{&enfant, 0, proprio, String()});
        } else if (const THtmlInLine* in = enfant.CommeInline()) {
            if (TraiterInline(*in, texte)) {
                const size_t proprio = pile[haut].Proprio;
                pile.push_back(TCadre{&enfant, 0, proprio, String()});
            }
        }
    }
}
