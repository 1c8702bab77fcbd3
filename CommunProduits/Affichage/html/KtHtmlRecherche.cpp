/*
 * Finds the nodes under a point, highlights searched words inside the document tree and flattens
 * the document to plain text. The point queries read the rectangles stored on the nodes and report
 * nothing until DocumentReady() holds. SearchWords prepares the document again, puts the field
 * values back, then runs one TMarquage pass per word, and each pass must end with Terminer before
 * the next begins. The tree and FFlatChildNodes describe the same nodes: parents own them through
 * FChildNodes, while the flat list holds bare pointers, so a node dropped from the tree must not
 * stay in the list.
 */
#include "CommunProduits/Affichage/html/KtHtmlRecherche.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/FonctionsNationales.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace KtHtmlRecherche {

namespace {

// Folds one character alone and gives it back unchanged when the folding throws or yields anything
// but exactly one character. One character in, one out is what the last loop of SearchKey relies
// on to keep the length.
Char SansAccent(Char AChar) {
    try {
        const String s = Chaine::SupprimerAccents(String(1, AChar));
        return s.size() == 1 ? s[0] : AChar;
    } catch (const std::exception&) {
        return AChar;
    }
}

bool EstBlanc(Char AChar) {
    return AChar == u'\t' || AChar == u'\n' || AChar == u'\r' || AChar == u' ' || AChar == 160;
}

} // namespace

String SearchKey(const String& AText, Chaine::TypeSearchSensitives ASearchSensitives) {
    String r = AText;
    if (!ASearchSensitives.Contient(Chaine::ssCaseSensitive))
        for (Char& c : r)
            c = plateforme::MajusculeCaractere(c);
    if (ASearchSensitives.Contient(Chaine::ssDiacriticsSensitive)) return r;
    String sans;
    try {
        sans = Chaine::SupprimerAccents(r);
    } catch (const std::exception&) {
        sans.clear();
    }
    // Equal length is the proof that positions still line up. If 5 characters folded to 4, matches
    // after the lost one would be cut one place too early in the original text. A folding that
    // threw leaves sans empty, so a non-empty text goes on to the loop below, while an empty text
    // returns here.
    if (sans.size() == r.size()) return sans;
    // Decomposed letters or a failed folding: letter by letter, so the length stays.
    for (Char& c : r)
        c = SansAccent(c);
    return r;
}

String CompacterBlancs(const String& AText) {
    // An empty text also passes this test and comes back empty. Past this line the text holds at
    // least one visible character.
    if (std::all_of(AText.begin(), AText.end(), EstBlanc)) return AText;
    String r;
    r.reserve(AText.size());
    size_t k = 0;
    while (k < AText.size() && EstBlanc(AText[k]))
        ++k;
    while (k < AText.size()) {
        if (!EstBlanc(AText[k])) {
            r.push_back(AText[k++]);
            continue;
        }
        // Moves k to the last blank of the run, which the next push keeps: "a", blank, LF, TAB,
        // "b" becomes "a", TAB, "b". A run at the end of the text goes the same way, so it shrinks
        // to one character and is not removed.
        while (k + 1 < AText.size() && EstBlanc(AText[k + 1]))
            ++k;
        r.push_back(AText[k++]);
    }
    return r;
}

} // namespace KtHtmlRecherche

namespace {

bool UnRectangleContient(const TListeRectsHtml& ARects, const TPoint& APt) {
    return std::any_of(ARects.begin(), ARects.end(),
                       [&](const TRect& r) { return r.Contains(APt); });
}

// Looks at the first rectangle alone: a point covered just by a later one is a miss, unlike with
// UnRectangleContient.
bool PremierRectangleContient(const TListeRectsHtml& ARects, const TPoint& APt) {
    return !ARects.empty() && ARects.front().Contains(APt);
}

// The last node of the flat list that passes the test; a node whose test raises is skipped.
template <typename Test>
THtmlContent* DernierQuiPasse(const std::vector<THtmlContent*>& APlat, Test ATest) {
    // Going backwards makes the node nearest the end of the list win when several cover the point.
    for (auto it = APlat.rbegin(); it != APlat.rend(); ++it) {
        try {
            if (ATest(*it)) return *it;
        } catch (const std::exception&) {
            // Skipped, as a node that is not there.
        }
    }
    return nullptr;
}

// The zone rectangle of every node under ARoot in one walk (with a stack of its own): a query
// that reads many zones costs no walk of each node's subtree, however deep the tree.
std::unordered_map<const THtmlContent*, TRect> Zones(const THtmlContent* ARoot) {
    // Built children first: a node stays on the stack until the zones of its children are
    // recorded, so its own union finds them ready.
    std::unordered_map<const THtmlContent*, TRect> zones;
    struct Etape {
        const THtmlContent* Noeud;
        size_t Enfant;
    };
    std::vector<Etape> pile{{ARoot, 0}};
    while (!pile.empty()) {
        Etape& e = pile.back();
        const THtmlContent* n = e.Noeud;
        // A node with rectangles of its own is not descended into, so the nodes below it get no
        // entry in the map; ZoneDe makes up for that.
        if (n->FRects.empty() && e.Enfant < n->FChildNodes.size()) {
            // Enfant is advanced before the push takes place, because the push may reallocate the
            // stack and leave e dangling. The loop then starts again with a fresh reference.
            pile.push_back({n->FChildNodes[e.Enfant++].get(), 0});
            continue;
        }
        TRect zone;
        if (!n->FRects.empty())
            for (const TRect& r : n->FRects)
                UnionRect(zone, zone, r);
        else
            for (const auto& enfant : n->FChildNodes)
                UnionRect(zone, zone, zones[enfant.get()]);
        zones[n] = zone;
        pile.pop_back();
    }
    return zones;
}

// The fallback to ZoneRect() serves the nodes the walk did not enter, such as those below a node
// that has its own rectangles.
TRect ZoneDe(const std::unordered_map<const THtmlContent*, TRect>& AZones,
             const THtmlContent* AHC) {
    const auto it = AZones.find(AHC);
    return it == AZones.end() ? AHC->ZoneRect() : it->second;
}

const THtmlInLine* CommeInline(const THtmlContent* AHC) {
    return dynamic_cast<const THtmlInLine*>(AHC);
}

// The priorities of a hit, each a scan of its own: inputs and selects, textareas, any inline,
// any block.
using TTestTouche = bool (*)(const THtmlContent*, const TPoint&);
// The order of the entries is the priority. An input is itself an inline, so the third test would
// accept it too; being tried first lets it win over another inline that covers the same point
// further down the list.
constexpr TTestTouche kPrioritesTouche[] = {
    [](const THtmlContent* n, const TPoint& p) {
        return THtmlDocument::TestInLineType(n, {hiInput, hiSelect}) &&
               UnRectangleContient(n->FRects, p);
    },
    [](const THtmlContent* n, const TPoint& p) {
        return THtmlDocument::TestInLineType(n, {hiTextArea}) &&
               PremierRectangleContient(n->FRects, p);
    },
    [](const THtmlContent* n, const TPoint& p) {
        return CommeInline(n) != nullptr && UnRectangleContient(n->FRects, p);
    },
    [](const THtmlContent* n, const TPoint& p) {
        return dynamic_cast<const THtmlBlock*>(n) != nullptr &&
               PremierRectangleContient(n->FRects, p);
    },
};

// --- edited values ------------------------------------------------------------------------

// What a user may have changed in a form field since the parse.
struct TSaisie {
    TypeHtmlInLine Type = hiInput;
    String Value, Texte;
    bool Checked = false, Disabled = false, Down = false, Selected = false, Modifie = false;
};

// Saving and restoring both select fields through this test, which is what makes the k-th saved
// value belong to the k-th field. Changing the set of types changes both sides together.
bool EstChamp(const THtmlContent* AHC) {
    return THtmlDocument::TestInLineType(AHC, {hiInput, hiTextArea, hiSelect, hiOption});
}

std::vector<THtmlInLine*> Champs(const std::vector<THtmlContent*>& APlat) {
    std::vector<THtmlInLine*> r;
    for (THtmlContent* n : APlat)
        if (EstChamp(n)) r.push_back(static_cast<THtmlInLine*>(n));
    return r;
}

std::vector<TSaisie> LireSaisies(const std::vector<THtmlContent*>& APlat) {
    std::vector<TSaisie> r;
    // The values are given by position, in the order the members of TSaisie are declared. The five
    // flags share one type, so a swapped pair would compile and restore the wrong state. A
    // textarea's text is gathered from its descendants, the other fields' from FClearText.
    for (const THtmlInLine* c : Champs(APlat))
        r.push_back({c->FInLineType, c->InlineRare().FValue,
                     c->FInLineType == hiTextArea ? THtmlDocument::GetNodeText(c) : c->FClearText,
                     c->FChecked, c->FDisabled, c->FDown, c->FSelected, c->FContentModified});
    return r;
}

// The same text parsed again gives the same fields in the same order; the values are put back
// field by field, up to the first field of another kind.
void RendreSaisies(const std::vector<THtmlContent*>& APlat, const std::vector<TSaisie>& ASaisies) {
    const std::vector<THtmlInLine*> champs = Champs(APlat);
    const size_t n = std::min(champs.size(), ASaisies.size());
    // The shorter list sets the bound, so surplus fields keep what the parse gave them. With
    // input, select, input saved and input, input found, the first field is restored and the loop
    // stops at the second.
    for (size_t k = 0; k < n && champs[k]->FInLineType == ASaisies[k].Type; ++k) {
        THtmlInLine* c = champs[k];
        const TSaisie& s = ASaisies[k];
        c->InlineRareEcrit().FValue = s.Value;
        c->InlineRareEcrit().FMaxLValue.clear();
        c->FChecked = s.Checked;
        c->FDisabled = s.Disabled;
        c->FDown = s.Down;
        c->FSelected = s.Selected;
        c->FContentModified = s.Modifie;
        if (s.Type != hiTextArea)
            c->FClearText = s.Texte;
        else if (THtmlDocument::GetNodeText(c) != s.Texte)
            c->SetClearText(s.Texte);
    }
}

// --- marking ------------------------------------------------------------------------------

// One word's pass over the text runs. The runs' new sibling sequences are kept aside and put
// in place at the end, each parent's children rebuilt once, so that a run's index among its
// siblings does not move during the pass and a parent with many runs costs no quadratic work.
class TMarquage {
public:
    TMarquage(TDocumentHtmlBase* ADocument, std::vector<THtmlInLine*>& AResultat)
        : FDocument(ADocument), FResultat(AResultat) {}

    // Cuts one run into plain pieces and marks. The run's own text changes at once, but the
    // parent's child list stays as it is until Terminer. AKey must not be empty, or the loop would
    // find it at the same place forever, and it must come from SearchKey with the same ASens, or
    // the two forms would not compare.
    void Marquer(THtmlInLine* ARun, const String& AKey, Chaine::TypeSearchSensitives ASens) {
        const String texte = ARun->FClearText;
        THtmlContent* parent = ARun->FParent;
        if (texte.empty() || parent == nullptr) return;
        const String cle = KtHtmlRecherche::SearchKey(texte, ASens);
        size_t p = cle.find(AKey);
        if (p == String::npos) return;
        // The index is looked up before any node is created or any text changed, so a run missing
        // from its parent's list is left untouched.
        const size_t indice = IndiceParmiFreres(parent, ARun);
        if (indice == String::npos) return;
        // A null entry stands for the run itself.
        std::vector<std::unique_ptr<THtmlContent>> suite;
        // courant is the run that will receive the next plain piece: first ARun itself, later a
        // new node held by courantPossede. While it is ARun, courantPossede is null, and pushing
        // that null records where the original goes.
        THtmlInLine* courant = ARun;
        std::unique_ptr<THtmlContent> courantPossede;
        size_t debut = 0;
        // With the key "LE" without case in "le chat, le chien", the match at 0 gives a mark
        // alone. The match at 9 puts " chat, " in ARun and pushes ARun, a mark, then prepares a
        // new run, which takes " chien" after the loop.
        while (p != String::npos) {
            auto marque = NouvelleMarque(parent, texte.substr(p, AKey.size()));
            const size_t fin = p + AKey.size();
            if (p > debut) {
                courant->FClearText = texte.substr(debut, p - debut);
                suite.push_back(std::move(courantPossede));
                suite.push_back(std::move(marque));
                courant = nullptr;
                // A new run is made only if text remains after the match, so a match at the very
                // end leaves courant null and stops the search.
                if (fin < texte.size()) {
                    courantPossede = NouveauNoeud(parent, hiText);
                    courant = static_cast<THtmlInLine*>(courantPossede.get());
                }
            } else {
                // Nothing lies between the previous match and this one, so no plain piece is
                // pushed and courant waits for later text.
                suite.push_back(std::move(marque));
            }
            debut = fin;
            p = courant == nullptr ? String::npos : cle.find(AKey, debut);
        }
        // When matches cover the whole text, ARun is still pushed here with an empty text. It
        // therefore appears exactly once in every sequence, which keeps it owned by the tree while
        // the flat list still points to it.
        if (courant != nullptr) {
            courant->FClearText = texte.substr(debut);
            suite.push_back(std::move(courantPossede));
        }
        FSuites[parent].push_back({indice, std::move(suite)});
    }

    // Puts the sequences into the tree and forgets the cursors, since both refer to positions in
    // the old child lists. Without this step the next word would not find the new runs among their
    // parent's children.
    void Terminer() {
        for (auto& [parent, remplacements] : FSuites)
            Reconstruire(parent, remplacements);
        FSuites.clear();
        FCurseurs.clear();
    }

private:
    struct TRemplacement {
        size_t Indice;
        std::vector<std::unique_ptr<THtmlContent>> Suite;
    };

    static void Reconstruire(THtmlContent* AParent, std::vector<TRemplacement>& ARemplacements) {
        // Runs are met from last to first, whereas the merge below advances through the
        // replacements with a single index and needs them ascending.
        std::sort(ARemplacements.begin(), ARemplacements.end(),
                  [](const auto& a, const auto& b) { return a.Indice < b.Indice; });
        TListeEnfantsHtml anciens = std::move(AParent->FChildNodes);
        // A moved-from container has an unspecified content, so it is emptied explicitly before
        // being filled again.
        AParent->FChildNodes.clear();
        auto& enfants = AParent->FChildNodes;
        size_t r = 0;
        for (size_t k = 0; k < anciens.size(); ++k) {
            if (r == ARemplacements.size() || ARemplacements[r].Indice != k) {
                enfants.push_back(std::move(anciens[k]));
                continue;
            }
            // Children a, run, b with a replacement at index 1 made of a mark and a null become a,
            // mark, run, b. The old pointer is moved out once, as a sequence holds a single null.
            for (auto& x : ARemplacements[r].Suite)
                enfants.push_back(x ? std::move(x) : std::move(anciens[k]));
            ++r;
        }
    }

    // Siblings are met from the last to the first: the search goes back from the last found.
    size_t IndiceParmiFreres(THtmlContent* AParent, const THtmlContent* AHC) {
        const auto& freres = AParent->FChildNodes;
        // The cursor starts at the number of children and the first loop looks strictly below it.
        // With 5 children and runs at 4 and 2, the second call starts at 3. The full scan
        // afterwards covers a run that is met out of that order.
        const auto [it, nouveau] = FCurseurs.try_emplace(AParent, freres.size());
        size_t& curseur = it->second;
        for (size_t k = std::min(curseur, freres.size()); k-- > 0;)
            if (freres[k].get() == AHC) return curseur = k;
        for (size_t k = freres.size(); k-- > 0;)
            if (freres[k].get() == AHC) return curseur = k;
        return String::npos;
    }

    // The node enters the flat list at once, before any parent owns it, so the caller must place
    // the returned pointer in a child list or the flat list would keep a dangling one.
    std::unique_ptr<THtmlContent> NouveauNoeud(THtmlContent* AParent, TypeHtmlInLine AType) {
        auto n = std::make_unique<THtmlInLine>();
        n->SetParent(AParent);
        n->FInLineType = AType;
        n->FDocument = FDocument;
        n->FState = closed;
        n->FInternalUse = true;
        n->BindDrawFunc();
        FDocument->FFlatChildNodes.push_back(n.get());
        return n;
    }

    // The selection-coloured span holding the matched characters as they are written.
    std::unique_ptr<THtmlContent> NouvelleMarque(THtmlContent* AParent, const String& ATexte) {
        auto span = NouveauNoeud(AParent, hiSpan);
        span->SetColorFrame(clNone);
        span->SetColorBack(KtJeuxCouleurs::CouleurSelection());
        span->SetColorFont(KtJeuxCouleurs::CouleurTexteSelection());
        auto texte = NouveauNoeud(span.get(), hiText);
        auto* t = static_cast<THtmlInLine*>(texte.get());
        t->FClearText = ATexte;
        // The result collects the inner text run, not the span around it. Moving the owning
        // pointers afterwards does not move the nodes, so t and the parent given to the text stay
        // valid.
        FResultat.push_back(t);
        span->FChildNodes.push_back(std::move(texte));
        return span;
    }

    TDocumentHtmlBase* FDocument;
    std::vector<THtmlInLine*>& FResultat;
    std::unordered_map<THtmlContent*, size_t> FCurseurs;
    std::unordered_map<THtmlContent*, std::vector<TRemplacement>> FSuites;
};

} // namespace

// --- hit testing ----------------------------------------------------------------------------

bool THtmlDocument::HitTest(int AX, int AY, THtmlContent*& AHtmlContent) const {
    AHtmlContent = nullptr;
    if (!DocumentReady()) return false;
    const TPoint pt{AX, AY};
    for (TTestTouche test : kPrioritesTouche) {
        AHtmlContent =
            DernierQuiPasse(FFlatChildNodes, [&](const THtmlContent* n) { return test(n, pt); });
        if (AHtmlContent != nullptr) return true;
    }
    // The document itself is the last resort, once no node of the flat list has matched. Unlike
    // HitTestBlock and HitTestInline, this method resets its output to null on a miss.
    if (PremierRectangleContient(FRects, pt)) AHtmlContent = const_cast<THtmlDocument*>(this);
    return AHtmlContent != nullptr;
}

// On a miss AHtmlBlock keeps the caller's value, so the result must be checked first. All the
// rectangles of a block count here, where HitTest looks at its first one.
bool THtmlDocument::HitTestBlock(int AX, int AY, TypeHtmlsBlock ABlockTypes,
                                 THtmlBlock*& AHtmlBlock) const {
    if (!DocumentReady()) return false;
    const TPoint pt{AX, AY};
    THtmlContent* n = DernierQuiPasse(FFlatChildNodes, [&](const THtmlContent* x) {
        return TestBlockType(x, ABlockTypes) && UnRectangleContient(x->FRects, pt);
    });
    if (n == nullptr) return false;
    AHtmlBlock = static_cast<THtmlBlock*>(n);
    return true;
}

bool THtmlDocument::HitTestInline(int AX, int AY, TypeHtmlsInLine AInlineTypes,
                                  THtmlInLine*& AHtmlInLine) const {
    if (!DocumentReady()) return false;
    const TPoint pt{AX, AY};
    const auto zones = Zones(this);
    THtmlContent* n = DernierQuiPasse(FFlatChildNodes, [&](const THtmlContent* x) {
        // The test uses the zone enclosing the node, not its separate rectangles. For pieces at x
        // 0 to 10 and 20 to 30 on one line, a point at x 15 between them is a hit here but not in
        // HitTest.
        return TestInLineType(x, AInlineTypes) && ZoneDe(zones, x).Contains(pt);
    });
    if (n == nullptr) return false;
    AHtmlInLine = static_cast<THtmlInLine*>(n);
    return true;
}

void THtmlDocument::GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks,
                                  std::vector<THtmlInLine*>& AInlines) const {
    ABlocks.clear();
    AInlines.clear();
    if (!DocumentReady()) return;
    const auto zones = Zones(this);
    for (THtmlContent* n : FFlatChildNodes) {
        // The enclosing zone serves only for nodes without rectangles; the others are tested piece
        // by piece, so gaps between their pieces do not count. Both lists follow the flat order,
        // the reverse of the scan used by the hit tests.
        const bool pris = n->FRects.empty() ? ZoneDe(zones, n).Contains(APt)
                                            : UnRectangleContient(n->FRects, APt);
        if (!pris) continue;
        if (auto* hi = dynamic_cast<THtmlInLine*>(n))
            AInlines.push_back(hi);
        else if (auto* hb = dynamic_cast<THtmlBlock*>(n))
            ABlocks.push_back(hb);
    }
}

// The node itself may be the link. The climb stops with null at the first ancestor that is not an
// inline, so a link is found only through an unbroken chain of inlines.
THtmlContent* THtmlDocument::GetAHrefParent(THtmlContent* AHC) {
    for (THtmlContent* n = AHC; n != nullptr; n = n->FParent) {
        const auto* hi = dynamic_cast<const THtmlInLine*>(n);
        if (hi == nullptr) return nullptr;
        if (hi->FInLineType == hiA) return n;
    }
    return nullptr;
}

// --- search ---------------------------------------------------------------------------------

std::vector<THtmlInLine*>
THtmlDocument::SearchWords(const std::vector<String>& AWords,
                           Chaine::TypeSearchSensitives ASearchSensitives) {
    std::vector<THtmlInLine*> resultat;
    // The tree is rebuilt from the text: the values a user typed into its fields are carried
    // over, not lost to the search.
    const std::vector<TSaisie> saisies = LireSaisies(FFlatChildNodes);
    PrepareDocument();
    RendreSaisies(FFlatChildNodes, saisies);
    if (FFlatChildNodes.empty()) return resultat;
    TMarquage marquage(this, resultat);
    for (const String& mot : AWords) {
        const String cle = KtHtmlRecherche::SearchKey(mot, ASearchSensitives);
        // An empty key matches everywhere with no length, and Marquer would never move forward.
        if (cle.empty()) continue;
        // The start is fixed before the pass, so runs appended while marking are not visited for
        // the same word. Access by index stays valid when the list grows, which an iterator would
        // not. The next word does visit them, and a match inside an earlier mark nests a span in
        // that mark.
        for (size_t k = FFlatChildNodes.size(); k-- > 0;) {
            THtmlContent* n = FFlatChildNodes[k];
            if (TestInLineType(n, {hiText}))
                marquage.Marquer(static_cast<THtmlInLine*>(n), cle, ASearchSensitives);
        }
        marquage.Terminer();
    }
    FWordsSelected = !resultat.empty();
    std::reverse(resultat.begin(), resultat.end());
    return resultat;
}

// --- text -----------------------------------------------------------------------------------

String THtmlDocument::GetNodeText(const THtmlContent* AHC) {
    String r;
    std::vector<const THtmlContent*> pile;
    if (AHC != nullptr) pile.push_back(AHC);
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        if (TestInLineType(n, {hiText})) r += static_cast<const THtmlInLine*>(n)->FClearText;
        // Children are stacked in reverse so that the first is taken first and the text comes out
        // in document order. The explicit stack also keeps a deep tree from using up the call
        // stack.
        for (auto it = n->FChildNodes.rbegin(); it != n->FChildNodes.rend(); ++it)
            pile.push_back(it->get());
    }
    return r;
}

String THtmlDocument::ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
    // Once a text is stored, both parameters are without effect: the white space stays as the call
    // that filled the cache left it. An empty result is not remembered and is worked out again
    // each time.
    if (!FPlainText.empty()) return FPlainText;
    if (AForceDecode && !DocumentReady()) PrepareDocument();
    // Asked again because the preparation just above may have changed the answer. A document that
    // is not ready is read from its source, without building a tree.
    if (DocumentReady()) {
        for (const THtmlContent* n : FFlatChildNodes)
            if (TestInLineType(n, {hiText}))
                FPlainText += static_cast<const THtmlInLine*>(n)->FClearText;
    } else {
        if (FHTMLString.empty()) return {};
        // A decoding error reaches the caller; the cache keeps the text with its tags replaced.
        FPlainText = FragmentSgml::SupprimerBalises(FHTMLString, false);
        // Entities are decoded after the tags are gone. In the other order, an escaped &lt;b&gt;
        // meant as visible text would turn into a tag and be removed.
        FPlainText = FragmentSgml::DecoderEntites(FPlainText, FEntitesHtml, false);
    }
    if (AFiltrerIndentations) FPlainText = KtHtmlRecherche::CompacterBlancs(FPlainText);
    return FPlainText;
}
