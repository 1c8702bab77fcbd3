#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlDecodage.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/ListeChaines.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>

KT_DEFINIR_CLASSE(THtmlDocument, TDocumentHtmlBase)

namespace {

constexpr double kMsParJour = 86400000.0;

double MaintenantMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

String MinusculesAscii(String ANom) {
    for (Char& c : ANom)
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c - u'A' + u'a');
    return ANom;
}

// "<!" up to the next ">" removed, left to right, also where a removal makes a new "<!" at the
// seam; once no ">" follows, nothing more can be removed.
String RetirerSectionsExclamation(const String& ATexte) {
    if (ATexte.find(u"<!") == String::npos) return ATexte;
    String r;
    r.reserve(ATexte.size());
    size_t k = 0;
    while (k < ATexte.size()) {
        const Char c = ATexte[k];
        if (c == u'!' && !r.empty() && r.back() == u'<') {
            const size_t fin = ATexte.find(u'>', k + 1);
            if (fin == String::npos) break;
            r.pop_back();
            k = fin + 1;
            continue;
        }
        r.push_back(c);
        ++k;
    }
    r.append(ATexte, k, String::npos);
    return r;
}

bool EstDebutBalise(Char c) {
    return c == u'/' || plateforme::EstLettre(c);
}

// Closes the node and its descendants; a closed node's subtree is already closed, so each
// node is closed once over the whole parse.
void FermerArbre(THtmlContent* AHC) {
    std::vector<THtmlContent*> pile{AHC};
    while (!pile.empty()) {
        THtmlContent* n = pile.back();
        pile.pop_back();
        if (n->FState == closed && n != AHC) continue;
        n->FState = closed;
        for (auto& enfant : n->FChildNodes)
            if (enfant->FState == opened) pile.push_back(enfant.get());
    }
}

String TexteAffiche(const String& ATexte, bool ACompact) {
    if (!ACompact) return ATexte;
    String r;
    for (Char c : ATexte) {
        if (c == u'\r')
            r += u"\\r";
        else if (c == u'\n')
            r += u"\\n";
        else
            r.push_back(c);
    }
    return r;
}

void DecrireUnNoeud(const THtmlContent* AHC, size_t AProfondeur, bool ACompact, String& ATexte) {
    if (!ACompact) ATexte.append(AProfondeur * 3, u' ');
    ATexte += AHC->TypeToString();
    if (const auto* hi = dynamic_cast<const THtmlInLine*>(AHC)) {
        const TypeHtmlInLine t = hi->FInLineType;
        if (t == hiText || t == hiOption || !hi->FClearText.empty()) {
            ATexte += ACompact ? u"'" : u" \"";
            ATexte += TexteAffiche(hi->FClearText, ACompact);
            ATexte += ACompact ? u"'" : u"\"";
        }
    }
    if (!ACompact) ATexte += u"\n";
}

// Walked with a stack of its own: a deep tree costs no stack frame per level.
void DecrireArbre(const THtmlContent* ARacine, bool ACompact, String& ATexte) {
    struct Etape {
        const THtmlContent* Noeud;
        size_t Enfant;
    };
    std::vector<Etape> pile{{ARacine, 0}};
    DecrireUnNoeud(ARacine, 0, ACompact, ATexte);
    while (!pile.empty()) {
        Etape& e = pile.back();
        const auto& enfants = e.Noeud->FChildNodes;
        if (e.Enfant == enfants.size()) {
            if (ACompact && !enfants.empty()) ATexte += u")";
            pile.pop_back();
            continue;
        }
        if (ACompact) ATexte += e.Enfant == 0 ? u"(" : u" ";
        const THtmlContent* enfant = enfants[e.Enfant++].get();
        DecrireUnNoeud(enfant, pile.size(), ACompact, ATexte);
        pile.push_back({enfant, 0});
    }
}

} // namespace

THtmlDocument::THtmlDocument() {
    ZoomFactor = 1.0f;
    FDocMargin = -1;
    FEntitesHtml = TEntitesHtmlParDefaut::GetEntitesHtml();
    FUrlType = utDefault;
    FJeuCouleur = KtJeuxCouleurs::JeuCouleursNeutre();
    FCouleursAuto = true;
    Reset();
}

THtmlDocument::~THtmlDocument() {
    if (OnDestroy) OnDestroy(this);
    FFlatChildNodes.clear();
    FPagesHeights.clear();
    FSuggestedCuts.clear();
}

String THtmlDocument::TypeToString() const {
    return u"html";
}

void THtmlDocument::Reset() {
    FPrepareTime = 0;
    FDrawingTime = 0;
    FLoaded = false;
    FTxtOverflowAttribute = toaEllipsis;
    FWhiteSpace = whsNormal;
    SetDefaultFont(u"Arial", 8, {});
    FHTMLString.clear();
    FPlainText.clear();
    SetColorFont(clWindowText);
    FPagesHeights.clear();
    FPageIndex = 0;
    EmptyTree();
    FVClEnabled = true;
    FOverrideFtClr = 0;
}

void THtmlDocument::EmptyTree() {
    FFlatChildNodes.clear();
    FChildNodes.clear();
}

void THtmlDocument::SaveToFile(const String& AFileName) const {
    TStringList lignes;
    lignes.SetText(FHTMLString);
    const std::vector<uint8_t> octets = TEncoding::Default()->GetBytes(lignes.Text());
    TFileStream fichier(AFileName, fmCreate);
    if (!octets.empty()) fichier.WriteBuffer(octets.data(), static_cast<int64_t>(octets.size()));
}

void THtmlDocument::SetDefaultFont(const String& AFontName, int AFontSize,
                                   TFontStyles AFontStyles) {
    FftName = AFontName;
    FftSize = AFontSize;
    FftStyles = AFontStyles;
}

void THtmlDocument::SetHTMLString(const String& AValue) {
    Reset();
    FHTMLString = AValue;
}

void THtmlDocument::SetCouleursAuto(bool AValue) {
    FCouleursAuto = AValue;
    Reset();
}

void THtmlDocument::SetZoomFactor(float AValue) {
    if (!(AValue >= 0.25f && AValue <= 8.0f)) return;
    const double arrondi = std::nearbyint(static_cast<double>(AValue)); // halves to even
    ZoomFactor = std::fabs(static_cast<double>(AValue) - arrondi) > 0.1
                     ? AValue
                     : static_cast<float>(arrondi);
}

int THtmlDocument::DocMargin() const {
    return RealDPISize(FDocMargin == -1 ? 3 : FDocMargin);
}

bool THtmlDocument::TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
    const auto* hb = dynamic_cast<const THtmlBlock*>(AHC);
    return hb != nullptr && ATypes.Contient(hb->FBlockType);
}

bool THtmlDocument::TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes) {
    const auto* hi = dynamic_cast<const THtmlInLine*>(AHC);
    return hi != nullptr && ATypes.Contient(hi->FInLineType);
}

// --- parser -------------------------------------------------------------------------------

THtmlContent* THtmlDocument::CurrentContainer() {
    while (!FOuverts.empty() && !FOuverts.back()->CanAddChild())
        FOuverts.pop_back();
    return FOuverts.empty() ? static_cast<THtmlContent*>(this) : FOuverts.back();
}

THtmlContent* THtmlDocument::CurrentBlock() {
    while (!FBlocsOuverts.empty() && FBlocsOuverts.back()->FState != opened)
        FBlocsOuverts.pop_back();
    return FBlocsOuverts.empty() ? static_cast<THtmlContent*>(this) : FBlocsOuverts.back();
}

THtmlContent* THtmlDocument::OpenBlockOfType(TypeHtmlBlock AType) {
    auto& pile = FOuvertsParBlock[AType];
    while (!pile.empty() && pile.back()->FState != opened)
        pile.pop_back();
    return pile.empty() ? nullptr : pile.back();
}

THtmlContent* THtmlDocument::OpenInlineOfType(TypeHtmlInLine AType) {
    auto& pile = FOuvertsParInline[AType];
    while (!pile.empty() && pile.back()->FState != opened)
        pile.pop_back();
    return pile.empty() ? nullptr : pile.back();
}

THtmlContent* THtmlDocument::OpenTag(const String& AName) {
    const String nom = MinusculesAscii(AName);
    TypeHtmlBlock tb;
    TypeHtmlInLine ti;
    THtmlContent* n = nullptr;
    if (BlockTypeFromTag(nom, tb)) {
        THtmlContent* c = CurrentBlock();
        auto* bloc = static_cast<THtmlBlock*>(c)->AddBlockChild(tb);
        n = bloc;
        if (bloc != nullptr) {
            FBlocsOuverts.push_back(bloc);
            FOuvertsParBlock[tb].push_back(bloc);
        }
    } else if (InlineTypeFromTag(nom, ti)) {
        n = CurrentContainer()->AddInlineChild(ti);
        if (n != nullptr) FOuvertsParInline[ti].push_back(n);
    }
    if (n != nullptr) FOuverts.push_back(n);
    return n;
}

void THtmlDocument::CloseTag(const String& AName) {
    if (AName.empty() || FFlatChildNodes.empty()) return;
    const String nom = MinusculesAscii(AName);
    TypeHtmlBlock tb;
    TypeHtmlInLine ti;
    THtmlContent* n = nullptr;
    if (BlockTypeFromTag(nom, tb))
        n = OpenBlockOfType(tb);
    else if (InlineTypeFromTag(nom, ti))
        n = OpenInlineOfType(ti);
    if (n != nullptr) FermerArbre(n);
}

void THtmlDocument::AddText(size_t AStart, size_t AEnd) {
    String texte = FHTMLString.substr(AStart, AEnd - AStart);
    THtmlContent* c = CurrentContainer();
    const auto* ci = dynamic_cast<const THtmlInLine*>(c);
    if (ci != nullptr && ci->FInLineType == hiTextArea) {
        KtHTMLUtils::RetirerCaracteres(texte, u"\t\n", true);
    } else if (ci != nullptr && ci->FInLineType == hiPre) {
        KtHTMLUtils::RetirerCaracteres(texte, u"\n", true);
    } else {
        if (std::all_of(texte.begin(), texte.end(), [](Char x) { return x <= u' '; })) return;
        KtHTMLUtils::RetirerCaracteres(texte, u"\t\n\r", false);
    }
    if (texte.empty()) return;
    if (ci == nullptr || ci->FInLineType != hiOption) c = c->AddInlineChild(hiText);
    auto* cible = dynamic_cast<THtmlInLine*>(c);
    if (cible == nullptr) return;
    try {
        cible->FClearText = FragmentSgml::DecoderEntites(
            KtHTMLUtils::ProtegerEsperluettesNues(texte), FEntitesHtml, false);
    } catch (const Exception&) {
        // An unknown entity: the run's text is lost, the scan goes on.
    }
}

void THtmlDocument::ScanText() {
    const String& h = FHTMLString;
    const size_t fin = h.size();
    size_t p = 0, t = 0;
    while (p < fin) {
        p = h.find(u'<', p);
        while (p != String::npos && !(p + 1 < fin && EstDebutBalise(h[p + 1])))
            p = h.find(u'<', p + 1);
        if (p == String::npos) p = fin;
        if (t < p) AddText(t, p);
        if (p >= fin) break;
        ++p;
        if (h[p] == u'/') {
            const size_t debut = p + 1;
            const size_t finNom = h.find_first_of(u" >", debut);
            CloseTag(finNom == String::npos ? String() : h.substr(debut, finNom - debut));
            const size_t sup = finNom == String::npos ? String::npos : h.find(u'>', finNom);
            p = t = sup == String::npos ? fin : sup + 1;
        } else {
            const size_t finNom = h.find_first_of(u" />", p);
            THtmlContent* n = OpenTag(finNom == String::npos ? String() : h.substr(p, finNom - p));
            const size_t a = finNom == String::npos ? fin : finNom;
            const size_t sup = h.find(u'>', a);
            p = t = sup == String::npos ? fin : sup + 1;
            // The attribute text runs up to and including the ">" (to the end without one).
            if (n != nullptr) KtHtmlDecodage::DecodeTagAttributes(n, h.data() + a, h.data() + p);
        }
    }
}

bool THtmlDocument::PrepareDocument() {
    FPrepareTime = 0;
    FDrawingTime = 0;
    EmptyTree();
    FWordsSelected = false;
    if (FHTMLString.empty()) return false;
    if (OnBackgroundReady) SetColorBack(clNone);
    const double debut = MaintenantMs();
    FDocument = this;
    FOuverts.clear();
    FBlocsOuverts.clear();
    for (auto& pile : FOuvertsParBlock)
        pile.clear();
    for (auto& pile : FOuvertsParInline)
        pile.clear();
    try {
        FHTMLString = RetirerSectionsExclamation(FHTMLString);
        FState = opened;
        ScanText();
    } catch (...) {
        // The scan ends here; what was built stays and the tables are still repaired.
    }
    FOuverts.clear();
    FBlocsOuverts.clear();
    for (auto& pile : FOuvertsParBlock)
        pile.clear();
    for (auto& pile : FOuvertsParInline)
        pile.clear();
    struct Fin {
        THtmlDocument* D;
        double Debut;
        ~Fin() {
            D->FPrepareTime = (MaintenantMs() - Debut) / kMsParJour;
            D->FState = closed;
        }
    } fin{this, debut};
    RepairTables();
    return !FFlatChildNodes.empty();
}

// The table repair over the whole flat list in one pass: the flat list is a linked list for
// the walk, child lists lose their entries in place (compacted at the end) and nodes moved
// before a table are inserted into their new parent's child list at the end, so each node
// costs a bounded amount of work.
namespace {

class TReparationTables {
public:
    explicit TReparationTables(std::vector<THtmlContent*>& APlat)
        : FPlatFinal(APlat), FPlat(APlat.begin(), APlat.end()) {
        FPositions.reserve(APlat.size());
        for (auto it = FPlat.begin(); it != FPlat.end(); ++it)
            FPositions.emplace(*it, it);
    }
    TReparationTables(const TReparationTables&) = delete;
    TReparationTables& operator=(const TReparationTables&) = delete;

    std::list<THtmlContent*>& Plat() { return FPlat; }

    // The node moved before the table enclosing its parent's table (true), or freed with its
    // descendants (false). AIt is the node's place in the walk; ASuivant receives the first
    // node after it that still is in the list.
    bool Ejecter(THtmlContent* AHC, std::list<THtmlContent*>::iterator& ASuivant) {
        THtmlContent* p = AHC->FParent;
        auto itPlat = FPositions.find(AHC);
        std::unique_ptr<THtmlContent> possede = Detacher(p, AHC);
        if (!possede) return false;
        AHC->SetParent(nullptr);
        THtmlContent* table = p->FParent;
        while (table != nullptr && !THtmlDocument::TestBlockType(table, {hbTable}))
            table = table->FParent;
        if (table != nullptr && table->FParent != nullptr) {
            if (itPlat != FPositions.end()) {
                ASuivant = std::next(itPlat->second);
                FPlat.erase(itPlat->second);
            }
            THtmlContent* gp = table->FParent;
            const auto posTable = FPositions.find(table);
            auto nouvelle =
                FPlat.insert(posTable != FPositions.end() ? posTable->second : FPlat.end(), AHC);
            FPositions[AHC] = nouvelle;
            FAvant[table].push_back(std::move(possede));
            FParentsAReconstruire.push_back(gp);
            AHC->SetParent(gp);
            return true;
        }
        // No enclosing table: the node and its descendants leave the list and are freed.
        std::vector<THtmlContent*> sousArbre{AHC};
        for (size_t k = 0; k < sousArbre.size(); ++k)
            for (const auto& enfant : sousArbre[k]->FChildNodes)
                if (enfant) sousArbre.push_back(enfant.get());
        for (THtmlContent* n : sousArbre) {
            const auto it = FPositions.find(n);
            if (it == FPositions.end()) continue;
            if (ASuivant == it->second) ASuivant = std::next(it->second);
            FPlat.erase(it->second);
            FPositions.erase(it);
        }
        possede.reset();
        return table != nullptr;
    }

    // Child lists compacted, moved nodes put in place, the flat list written back.
    void Terminer() {
        for (THtmlContent* p : FParentsCompactes)
            std::erase_if(p->FChildNodes, [](const auto& x) { return !x; });
        std::sort(FParentsAReconstruire.begin(), FParentsAReconstruire.end());
        FParentsAReconstruire.erase(
            std::unique(FParentsAReconstruire.begin(), FParentsAReconstruire.end()),
            FParentsAReconstruire.end());
        for (THtmlContent* gp : FParentsAReconstruire) {
            std::vector<std::unique_ptr<THtmlContent>> anciens = std::move(gp->FChildNodes);
            gp->FChildNodes.clear();
            for (auto& enfant : anciens)
                Placer(gp, std::move(enfant));
        }
        FPlatFinal.assign(FPlat.begin(), FPlat.end());
    }

private:
    std::unique_ptr<THtmlContent> Detacher(THtmlContent* AParent, THtmlContent* AHC) {
        if (AParent == nullptr) return nullptr;
        auto& freres = AParent->FChildNodes;
        if (FIndices.find(AParent) == FIndices.end()) {
            auto& indices = FIndices[AParent];
            for (size_t k = 0; k < freres.size(); ++k)
                if (freres[k]) indices.emplace(freres[k].get(), k);
            FParentsCompactes.push_back(AParent);
        }
        auto& indices = FIndices[AParent];
        const auto it = indices.find(AHC);
        if (it == indices.end()) return nullptr;
        std::unique_ptr<THtmlContent> possede = std::move(freres[it->second]);
        indices.erase(it);
        return possede;
    }

    // The nodes moved before the child come first, each with those moved before it.
    void Placer(THtmlContent* AParent, std::unique_ptr<THtmlContent> AEnfant) {
        if (!AEnfant) return;
        const auto avant = FAvant.find(AEnfant.get());
        if (avant != FAvant.end()) {
            std::vector<std::unique_ptr<THtmlContent>> deplaces = std::move(avant->second);
            FAvant.erase(avant);
            for (auto& d : deplaces)
                Placer(AParent, std::move(d));
        }
        AParent->FChildNodes.push_back(std::move(AEnfant));
    }

    std::vector<THtmlContent*>& FPlatFinal;
    std::list<THtmlContent*> FPlat;
    std::unordered_map<THtmlContent*, std::list<THtmlContent*>::iterator> FPositions;
    std::unordered_map<THtmlContent*, std::unordered_map<THtmlContent*, size_t>> FIndices;
    std::unordered_map<THtmlContent*, std::vector<std::unique_ptr<THtmlContent>>> FAvant;
    std::vector<THtmlContent*> FParentsCompactes;
    std::vector<THtmlContent*> FParentsAReconstruire;
};

} // namespace

void THtmlDocument::RepairTables() {
    TReparationTables reparation(FFlatChildNodes);
    auto& plat = reparation.Plat();
    auto it = plat.begin();
    while (it != plat.end()) {
        THtmlContent* n = *it;
        const THtmlContent* parent = n->FParent;
        auto suivant = std::next(it);
        if ((TestBlockType(parent, {hbTable}) && !TestBlockType(n, {hbTr, hbCaption})) ||
            (TestBlockType(parent, {hbTr}) && !TestBlockType(n, {hbTd, hbTh}))) {
            // Moved or dropped, the walk goes on with the node that followed it.
            reparation.Ejecter(n, suivant);
        }
        it = suivant;
    }
    reparation.Terminer();
}

bool THtmlDocument::EjectTableNode(THtmlContent* AHC) {
    if (AHC == nullptr) return false;
    TReparationTables reparation(FFlatChildNodes);
    auto suivant = reparation.Plat().end();
    const bool resultat = reparation.Ejecter(AHC, suivant);
    reparation.Terminer();
    return resultat;
}

bool THtmlDocument::AppendDocument(const String& AHTML) {
    if (FFlatChildNodes.empty()) {
        SetHTMLString(AHTML);
        return PrepareDocument();
    }
    auto temporaire = std::make_unique<THtmlDocument>();
    temporaire->SetHTMLString(AHTML);
    const bool resultat = temporaire->PrepareDocument();
    if (resultat) {
        for (auto& enfant : temporaire->FChildNodes)
            FChildNodes.push_back(std::move(enfant));
        temporaire->FChildNodes.clear();
        for (THtmlContent* n : temporaire->FFlatChildNodes) {
            const bool auSommet = n->FParent == temporaire.get();
            n->FDocument = this;
            n->BindDrawFunc();
            if (auSommet) n->SetParent(this);
            FFlatChildNodes.push_back(n);
        }
        temporaire->FFlatChildNodes.clear();
        FHTMLString += AHTML;
        FPrepareTime = FPrepareTime.Valeur + temporaire->FPrepareTime.Valeur;
    }
    return resultat;
}

namespace KtDrawHTML {

String TexteArbre(const THtmlContent* ARoot, bool ACompact) {
    String r;
    if (ARoot != nullptr) DecrireArbre(ARoot, ACompact, r);
    return r;
}

} // namespace KtDrawHTML
