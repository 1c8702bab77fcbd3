#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlDecodage.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

KT_DEFINIR_CLASSE(THtmlDocument, TDocumentHtmlBase)

// The node's storage keeps 8 bytes' alignment (KtHtmlContenu): the document is a node.
static_assert(alignof(THtmlDocument) <= 8);

KT_CHAINE_RESSOURCE(RS_DocumentTronque,
                    u"… Document tronqué : trop volumineux pour être affiché en entier.");

namespace {

constexpr double kMsParJour = 86400000.0;

double MaintenantMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// "<!" up to the next ">" removed, left to right, also where a removal makes a new "<!" at the
// seam; once no ">" follows, nothing more can be removed. A text without any stays in place.
void RetirerSectionsExclamation(String& ATexte) {
    if (ATexte.find(u"<!") == String::npos) return;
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
    ATexte = std::move(r);
}

bool EstDebutBalise(Char c) {
    return c == u'/' || plateforme::EstLettre(c);
}

// A node the parse made open: its parent counts it until it is closed.
void CompterOuvert(THtmlContent* AHC) {
    THtmlContent* p = AHC->FParent;
    if (p != nullptr && p->FEnfantsOuverts != THtmlContent::kOuvertsInconnus) ++p->FEnfantsOuverts;
}

void DecompterOuvert(THtmlContent* AHC) {
    THtmlContent* p = AHC->FParent;
    if (p != nullptr && p->FEnfantsOuverts != THtmlContent::kOuvertsInconnus &&
        p->FEnfantsOuverts > 0)
        --p->FEnfantsOuverts;
}

// Closes the node and its descendants; a closed node's subtree is already closed, so each
// node is closed once over the whole parse. Only the children of a node that has open ones
// are read, from the last (the open ones are the latest): a row closed after a million cells
// reads none of them again.
void FermerArbre(THtmlContent* AHC) {
    // Kept from one closing tag to the next: most close a node without open children.
    thread_local std::vector<THtmlContent*> pile;
    pile.assign(1, AHC);
    while (!pile.empty()) {
        THtmlContent* n = pile.back();
        pile.pop_back();
        if (n->FState == closed && n != AHC) continue;
        if (n->FState == opened) DecompterOuvert(n);
        n->FState = closed;
        const uint16_t ouverts = n->FEnfantsOuverts;
        n->FEnfantsOuverts = 0;
        if (ouverts == 0) continue;
        size_t trouves = 0;
        auto& enfants = n->FChildNodes;
        for (auto it = enfants.rbegin(); it != enfants.rend(); ++it) {
            if (ouverts != THtmlContent::kOuvertsInconnus && trouves == ouverts) break;
            if (*it && (*it)->FState == opened) {
                pile.push_back(it->get());
                ++trouves;
            }
        }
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
    if (const THtmlInLine* hi = AHC->CommeInline()) {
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
    ViderArbre();
    FPixelsImages = FPixelsImagesAutres;
    FTronque = false;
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
    // Reset empties the stored text, which AValue may be.
    SetHTMLString(String(AValue));
}

void THtmlDocument::SetHTMLString(String&& AValue) {
    String texte(std::move(AValue));
    Reset();
    FHTMLString = std::move(texte);
}

void THtmlDocument::SetCouleursAuto(bool AValue) {
    FCouleursAuto = AValue;
    Reset();
}

void THtmlDocument::SetZoomFactor(float AValue) {
    if (!(AValue >= 0.25f && AValue <= 8.0f)) return;
    const double arrondi = Round(static_cast<double>(AValue));
    ZoomFactor = std::fabs(static_cast<double>(AValue) - arrondi) > 0.1
                     ? AValue
                     : static_cast<float>(arrondi);
}

int THtmlDocument::DocMargin() const {
    return RealDPISize(FDocMargin == -1 ? 3 : FDocMargin);
}

bool THtmlDocument::TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
    const THtmlBlock* hb = AHC != nullptr ? AHC->CommeBloc() : nullptr;
    return hb != nullptr && ATypes.Contient(hb->FBlockType);
}

bool THtmlDocument::TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes) {
    const THtmlInLine* hi = AHC != nullptr ? AHC->CommeInline() : nullptr;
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

namespace {

// Where the table repair looks at a node's parent: a table, a row, or neither.
enum TGenreParent : uint8_t { gpAutre, gpTable, gpLigne };

TGenreParent GenreParent(const THtmlContent* AParent) {
    const THtmlBlock* hb = AParent != nullptr ? AParent->CommeBloc() : nullptr;
    if (hb == nullptr) return gpAutre;
    return hb->FBlockType == hbTable ? gpTable : hb->FBlockType == hbTr ? gpLigne : gpAutre;
}

// A node the repair will move or drop: in a table and neither a row nor a caption, or in a
// row and not a cell.
bool EstMalPlace(const THtmlContent* ANoeud) {
    switch (GenreParent(ANoeud->FParent)) {
    case gpTable:
        return !THtmlDocument::TestBlockType(ANoeud, {hbTr, hbCaption});
    case gpLigne:
        return !THtmlDocument::TestBlockType(ANoeud, {hbTd, hbTh});
    default:
        return false;
    }
}

// The run's white space as the parser keeps it, into AResultat; false when nothing is left.
bool NormaliserBlancs(std::u16string_view ATexte, const THtmlInLine* AConteneur,
                      String& AResultat) {
    const TypeHtmlInLine genre = AConteneur != nullptr ? AConteneur->FInLineType : hiSpan;
    AResultat.clear();
    AResultat.reserve(ATexte.size());
    if (genre == hiTextArea || genre == hiPre) {
        for (const Char c : ATexte)
            if (c != u'\n' && (c != u'\t' || genre == hiPre)) AResultat.push_back(c);
        return !AResultat.empty();
    }
    bool visible = false;
    for (const Char c : ATexte) {
        if (c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c == u' ' && !AResultat.empty() && AResultat.back() == u' ') continue;
        visible = visible || c > u' ';
        AResultat.push_back(c);
    }
    return visible;
}

} // namespace

void THtmlDocument::NoterPlacement(THtmlContent* ANoeud) {
    if (EstMalPlace(ANoeud)) FMalPlaces.push_back(FFlatChildNodes.size() - 1);
}

THtmlContent* THtmlDocument::OpenTag(std::u16string_view AName) {
    const int bloc = KtHtmlVocabulaire::PositionBalisesBlock(AName);
    THtmlContent* n = nullptr;
    if (bloc >= 0) {
        // A block starts a line: white space before it is no blank.
        FBlancEnAttente = false;
        FFinLue = TFinLue::Debut;
        const auto tb = static_cast<TypeHtmlBlock>(bloc);
        THtmlBlock* b = static_cast<THtmlBlock*>(CurrentBlock())->AddBlockChild(tb);
        n = b;
        if (b != nullptr) {
            FBlocsOuverts.push_back(b);
            FOuvertsParBlock[tb].push_back(b);
        }
    } else if (const int enLigne = KtHtmlVocabulaire::PositionBalisesInline(AName); enLigne >= 0) {
        const auto ti = static_cast<TypeHtmlInLine>(enLigne);
        if (ti == hiBr || ti == hiHr) {
            FBlancEnAttente = false;
            FFinLue = TFinLue::Debut;
        } else if (FBlancEnAttente) {
            PoserBlancEnAttente();
        }
        n = CurrentContainer()->AddInlineChild(ti);
        if (n != nullptr) {
            FOuvertsParInline[ti].push_back(n);
            // A control or a picture is content of the line, as a word is.
            if (TestInLineType(n, {hiInput, hiSelect, hiTextArea, hiImg, hiTessFont}))
                FFinLue = TFinLue::Contenu;
        }
    }
    if (n != nullptr) {
        FOuverts.push_back(n);
        if (n->FState == opened) CompterOuvert(n);
        NoterPlacement(n);
    }
    return n;
}

void THtmlDocument::CloseTag(std::u16string_view AName) {
    if (AName.empty() || FFlatChildNodes.empty()) return;
    THtmlContent* n = nullptr;
    if (const int bloc = KtHtmlVocabulaire::PositionBalisesBlock(AName); bloc >= 0)
        n = OpenBlockOfType(static_cast<TypeHtmlBlock>(bloc));
    else if (const int enLigne = KtHtmlVocabulaire::PositionBalisesInline(AName); enLigne >= 0)
        n = OpenInlineOfType(static_cast<TypeHtmlInLine>(enLigne));
    if (n == nullptr) return;
    // What follows a block starts a line of its own.
    if (n->CommeBloc() != nullptr) {
        FBlancEnAttente = false;
        FFinLue = TFinLue::Debut;
    }
    FermerArbre(n);
}

void THtmlDocument::PoserBlancEnAttente() {
    FBlancEnAttente = false;
    // Room is left for the node that follows, within the parse's bound.
    const size_t limite = FNoeudsMax - std::min(FNoeudsAutres, FNoeudsMax);
    if (FFlatChildNodes.size() + 1 >= limite) return;
    THtmlContent* c = CurrentContainer();
    if (TestInLineType(c, {hiSelect, hiOption, hiTextArea})) return;
    THtmlInLine* blanc = c->AddInlineChild(hiText);
    if (blanc == nullptr) return;
    NoterPlacement(blanc);
    blanc->FClearText = u" ";
}

void THtmlDocument::AddText(size_t AStart, size_t AEnd) {
    THtmlContent* c = CurrentContainer();
    const THtmlInLine* ci = c->CommeInline();
    const TypeHtmlInLine genre = ci != nullptr ? ci->FInLineType : hiSpan;
    // Options and lists carry no line of their own.
    const bool enLigne = genre != hiOption && genre != hiSelect;
    const bool brut = genre == hiPre || genre == hiTextArea;
    if (!NormaliserBlancs(std::u16string_view(FHTMLString).substr(AStart, AEnd - AStart), ci,
                          FTexteLu)) {
        // White space only: one blank when it parts two inline contents, else nothing (at
        // the start or end of a block, between blocks, between cells).
        if (enLigne && !brut && FFinLue == TFinLue::Contenu) {
            FBlancEnAttente = true;
            FFinLue = TFinLue::Blanc;
        }
        return;
    }
    if (enLigne && !brut) {
        const bool blancEnTete = FTexteLu.front() == u' ';
        if (FBlancEnAttente && !blancEnTete)
            FTexteLu.insert(FTexteLu.begin(), u' ');
        else if (!FBlancEnAttente && blancEnTete && FFinLue == TFinLue::Blanc)
            FTexteLu.erase(FTexteLu.begin());
        FBlancEnAttente = false;
    }
    if (genre != hiOption) {
        c = c->AddInlineChild(hiText);
        if (c != nullptr) NoterPlacement(c);
    }
    THtmlInLine* cible = c != nullptr ? c->CommeInline() : nullptr;
    if (cible == nullptr) return;
    if (enLigne && genre != hiTextArea)
        FFinLue = FTexteLu.back() == u' ' ? TFinLue::Blanc : TFinLue::Contenu;
    // A reference that names nothing stays as written: the run keeps its text.
    if (FTexteLu.find(u'&') == String::npos)
        cible->FClearText = FTexteLu;
    else
        cible->FClearText = KtHTMLUtils::DecoderReferences(FTexteLu, FEntitesHtml);
}

void THtmlDocument::ScanText() {
    const String& h = FHTMLString;
    const std::u16string_view vue = h;
    const size_t fin = h.size();
    // Each step makes at most one node: checked before each.
    const size_t limite = FNoeudsMax - std::min(FNoeudsAutres, FNoeudsMax);
    auto plein = [&] {
        FTronque = FFlatChildNodes.size() >= limite;
        return FTronque;
    };
    size_t p = 0, t = 0;
    while (p < fin) {
        p = h.find(u'<', p);
        while (p != String::npos && !(p + 1 < fin && EstDebutBalise(h[p + 1])))
            p = h.find(u'<', p + 1);
        if (p == String::npos) p = fin;
        if (t < p) {
            if (plein()) return;
            AddText(t, p);
        }
        if (p >= fin) break;
        if (plein()) return;
        ++p;
        if (h[p] == u'/') {
            const size_t debut = p + 1;
            const size_t finNom = h.find_first_of(u" >", debut);
            CloseTag(finNom == String::npos ? std::u16string_view()
                                            : vue.substr(debut, finNom - debut));
            const size_t sup = finNom == String::npos ? String::npos : h.find(u'>', finNom);
            p = t = sup == String::npos ? fin : sup + 1;
        } else {
            const size_t finNom = h.find_first_of(u" />", p);
            THtmlContent* n =
                OpenTag(finNom == String::npos ? std::u16string_view() : vue.substr(p, finNom - p));
            const size_t a = finNom == String::npos ? fin : finNom;
            const size_t sup = h.find(u'>', a);
            p = t = sup == String::npos ? fin : sup + 1;
            // The attribute text runs up to and including the ">" (to the end without one).
            if (n != nullptr) KtHtmlDecodage::DecodeTagAttributes(n, h.data() + a, h.data() + p);
        }
    }
}

// Lengths are decoded at the resolution of the pass: the canvas font's when printing on a
// canvas, else the current one.
float THtmlDocument::RapportDpi() const {
    int32_t dpi = KtControlsUtils::DpiCourant();
    if (FDrawOptions.Contient(doPrintMode) && FCanvas != nullptr && FCanvas->Font() != nullptr)
        dpi = FCanvas->Font()->PixelsPerInch();
    return dpi > 0 ? static_cast<float>(dpi) / 96.0f : 1.0f;
}

void THtmlDocument::ViderEtatAnalyse() {
    FOuverts.clear();
    FBlocsOuverts.clear();
    for (auto& pile : FOuvertsParBlock)
        pile.clear();
    for (auto& pile : FOuvertsParInline)
        pile.clear();
    FTexteLu.clear();
    FFinLue = TFinLue::Debut;
    FBlancEnAttente = false;
}

bool THtmlDocument::PrepareDocument() {
    FPrepareTime = 0;
    FDrawingTime = 0;
    EmptyTree();
    FWordsSelected = false;
    FontRatio = RapportDpi();
    if (FHTMLString.empty()) return false;
    if (OnBackgroundReady) SetColorBack(clNone);
    const double debut = MaintenantMs();
    FDocument = this;
    ViderEtatAnalyse();
    FMalPlaces.clear();
    try {
        RetirerSectionsExclamation(FHTMLString);
        FState = opened;
        // Room for a node every three characters, what a run of short elements and texts
        // gives, so that the list is not copied as it grows; the pages left unused are never
        // touched.
        FFlatChildNodes.reserve(std::min(FHTMLString.size() / 3, FNoeudsMax));
        ActiverArene(true);
        ActiverMemoTables(true);
        ScanText();
    } catch (...) {
        // The scan ends here; what was built stays and the tables are still repaired.
    }
    ActiverArene(false);
    ActiverMemoTables(false);
    ViderEtatAnalyse();
    struct Fin {
        THtmlDocument* D;
        double Debut;
        ~Fin() {
            D->FPrepareTime = (MaintenantMs() - Debut) / kMsParJour;
            D->FState = closed;
            D->FMalPlaces.clear();
        }
    } fin{this, debut};
    RepairTables();
    if (FTronque) AjouterAvisTronque();
    return !FFlatChildNodes.empty();
}

// After the repair, outside the arena: a closed paragraph at the root, last in the tree.
void THtmlDocument::AjouterAvisTronque() {
    THtmlBlock* p = AddBlockChild(hbP);
    if (p == nullptr) return;
    THtmlInLine* texte = p->AddInlineChild(hiText);
    if (texte != nullptr) texte->FClearText = RS_DocumentTronque.Texte();
    p->FState = closed;
}

// The table repair over the whole flat list in one pass. The flat list is walked by index and
// written again at the end; a node leaving it is only marked. Child lists lose their entries in
// place (compacted at the end), found from a cursor since siblings are met in order; nodes moved
// before a table wait in that table's list and take their place, in the children and in the
// flat list, at the end. Each node thus costs a bounded amount of work and no allocation.
namespace {

enum TSortNoeud : uint8_t { snGarde, snDeplace, snLibere };

class TReparationTables {
public:
    explicit TReparationTables(std::vector<THtmlContent*>& APlat)
        : FPlat(APlat), FSorts(APlat.size(), snGarde) {}
    TReparationTables(const TReparationTables&) = delete;
    TReparationTables& operator=(const TReparationTables&) = delete;

    // The node at AIndice moved before the table enclosing its parent's table (true), or freed
    // with its descendants (false). ASuivant receives the index where the walk goes on.
    bool Ejecter(size_t AIndice, size_t& ASuivant) {
        THtmlContent* n = FPlat[AIndice];
        THtmlContent* p = n->FParent;
        ASuivant = AIndice + 1;
        std::unique_ptr<THtmlContent> possede = Detacher(p, n);
        if (!possede) return false;
        n->SetParent(nullptr);
        THtmlContent* table = p->FParent;
        while (table != nullptr && !THtmlDocument::TestBlockType(table, {hbTable}))
            table = table->FParent;
        if (table != nullptr && table->FParent != nullptr) {
            FSorts[AIndice] = snDeplace;
            THtmlContent* gp = table->FParent;
            AvantDe(table).push_back(std::move(possede));
            if (FParentsAReconstruire.empty() || FParentsAReconstruire.back() != gp)
                FParentsAReconstruire.push_back(gp);
            n->SetParent(gp);
            return true;
        }
        // No enclosing table: the node and its descendants leave the list and are freed.
        Liberer(AIndice, std::move(possede), ASuivant);
        return table != nullptr;
    }

    // Child lists compacted, moved nodes put in place, the flat list written again.
    void Terminer() {
        if (FParentsCompactes.empty()) return;
        ConstruireFiltre();
        std::vector<THtmlContent*> plat;
        plat.reserve(FPlat.size());
        for (size_t k = 0; k < FPlat.size(); ++k)
            if (FSorts[k] == snGarde)
                Parcourir(FPlat[k], [&](THtmlContent* x, std::unique_ptr<THtmlContent>*) {
                    plat.push_back(x);
                });
        for (THtmlContent* p : FParentsCompactes)
            p->FChildNodes.erase(std::remove(p->FChildNodes.begin(), p->FChildNodes.end(), nullptr),
                                 p->FChildNodes.end());
        std::sort(FParentsAReconstruire.begin(), FParentsAReconstruire.end());
        FParentsAReconstruire.erase(
            std::unique(FParentsAReconstruire.begin(), FParentsAReconstruire.end()),
            FParentsAReconstruire.end());
        std::vector<std::unique_ptr<THtmlContent>*> places;
        for (THtmlContent* gp : FParentsAReconstruire) {
            TListeEnfantsHtml anciens = std::move(gp->FChildNodes);
            gp->FChildNodes.clear();
            auto& liste = gp->FChildNodes;
            liste.reserve(anciens.size());
            for (size_t k = 0; k < anciens.size(); ++k) {
                auto& enfant = anciens[k];
                // The moved nodes' owners are collected first: moving them empties the lists
                // that the walk reads.
                places.clear();
                Parcourir(enfant.get(), [&](THtmlContent*, std::unique_ptr<THtmlContent>* place) {
                    places.push_back(place != nullptr ? place : &enfant);
                });
                // Room for them and the children left, so that a list of a million moved nodes
                // is not copied as it grows (each copy is fresh memory to fault in).
                const size_t besoin = liste.size() + places.size() + (anciens.size() - k - 1);
                if (besoin > liste.capacity())
                    liste.reserve(std::max(besoin, 2 * liste.capacity()));
                for (auto* place : places)
                    liste.push_back(std::move(*place));
            }
        }
        FPlat = std::move(plat);
    }

    bool Garde(size_t AIndice) const { return FSorts[AIndice] == snGarde; }

private:
    // The nodes moved before AHC, each preceded by those moved before it, then AHC, each with
    // the owner that holds it (nil for AHC); walked with a stack of its own since tables moved
    // before tables can chain deeply.
    // Only the tables that received nodes are keys: the lookup reads the pointer, not the
    // node, so the walk of the whole flat list does not touch every node once more.
    template <typename F>
    void Parcourir(THtmlContent* AHC, F AVisiter) {
        std::vector<std::unique_ptr<THtmlContent>>* avant = ListeAvant(AHC);
        if (avant == nullptr) {
            AVisiter(AHC, nullptr);
            return;
        }
        struct Etape {
            THtmlContent* Noeud;
            std::unique_ptr<THtmlContent>* Place;
            std::vector<std::unique_ptr<THtmlContent>>* Avant;
            size_t Suivant;
        };
        std::vector<Etape> pile{{AHC, nullptr, avant, 0}};
        while (!pile.empty()) {
            Etape& e = pile.back();
            if (e.Avant != nullptr && e.Suivant < e.Avant->size()) {
                std::unique_ptr<THtmlContent>* place = &(*e.Avant)[e.Suivant++];
                THtmlContent* d = place->get();
                pile.push_back({d, place, ListeAvant(d), 0});
                continue;
            }
            AVisiter(e.Noeud, e.Place);
            pile.pop_back();
        }
    }

    // A filter of the keys' bits first: most nodes are no key, and the filter stays in a near
    // cache where the map's lookup would cost a division and a bucket's read. It is made once
    // the keys are known, with 16 bits a key at least: a document of thousands of tables
    // filled a fixed one, and every node of the flat list went to the map.
    void ConstruireFiltre() {
        size_t bits = 4096;
        FDecalageFiltre = 52;
        while (bits < 16 * FAvant.size()) {
            bits *= 2;
            --FDecalageFiltre;
        }
        FFiltreAvant.assign(bits / 64, 0);
        for (const auto& [table, liste] : FAvant) {
            const size_t e = Empreinte(table);
            FFiltreAvant[e / 64] |= uint64_t(1) << (e % 64);
        }
    }

    size_t Empreinte(const THtmlContent* AHC) const {
        return size_t((reinterpret_cast<uintptr_t>(AHC) * 0x9E3779B97F4A7C15u) >> FDecalageFiltre);
    }

    std::vector<std::unique_ptr<THtmlContent>>* ListeAvant(THtmlContent* AHC) {
        const size_t e = Empreinte(AHC);
        if ((FFiltreAvant[e / 64] >> (e % 64) & 1) == 0) return nullptr;
        const auto it = FAvant.find(AHC);
        return it == FAvant.end() ? nullptr : &it->second;
    }

    std::vector<std::unique_ptr<THtmlContent>>& AvantDe(THtmlContent* ATable) {
        if (ATable != FDerniereTable) {
            FDerniereTable = ATable;
            FDerniereListe = &FAvant[ATable];
        }
        return *FDerniereListe;
    }

    // Siblings are met in order, so the search goes on from the last one found.
    std::unique_ptr<THtmlContent> Detacher(THtmlContent* AParent, THtmlContent* AHC) {
        if (AParent == nullptr) return nullptr;
        auto& freres = AParent->FChildNodes;
        if (AParent != FDernierParent) {
            const auto [it, nouveau] = FCurseurs.try_emplace(AParent, 0);
            if (nouveau) FParentsCompactes.push_back(AParent);
            FDernierParent = AParent;
            FDernierCurseur = &it->second;
        }
        size_t& curseur = *FDernierCurseur;
        size_t k = curseur;
        while (k < freres.size() && freres[k].get() != AHC)
            ++k;
        if (k == freres.size()) {
            k = 0;
            while (k < freres.size() && freres[k].get() != AHC)
                ++k;
            if (k == freres.size()) return nullptr;
        }
        curseur = k + 1;
        return std::move(freres[k]);
    }

    // The subtree usually follows the node in the flat list (the order of creation); otherwise
    // its nodes are found among all the list's.
    void Liberer(size_t AIndice, std::unique_ptr<THtmlContent> APossede, size_t& ASuivant) {
        std::vector<THtmlContent*> sousArbre;
        std::vector<THtmlContent*> pile{APossede.get()};
        while (!pile.empty()) {
            THtmlContent* x = pile.back();
            pile.pop_back();
            sousArbre.push_back(x);
            for (auto it = x->FChildNodes.rbegin(); it != x->FChildNodes.rend(); ++it)
                if (*it) pile.push_back(it->get());
        }
        bool contigu = AIndice + sousArbre.size() <= FPlat.size();
        for (size_t k = 0; contigu && k < sousArbre.size(); ++k)
            contigu = FPlat[AIndice + k] == sousArbre[k];
        if (contigu) {
            std::fill_n(FSorts.begin() + static_cast<std::ptrdiff_t>(AIndice), sousArbre.size(),
                        snLibere);
            ASuivant = AIndice + sousArbre.size();
        } else {
            std::sort(sousArbre.begin(), sousArbre.end());
            for (size_t k = 0; k < FPlat.size(); ++k)
                if (std::binary_search(sousArbre.begin(), sousArbre.end(), FPlat[k]))
                    FSorts[k] = snLibere;
        }
        APossede.reset();
    }

    std::vector<THtmlContent*>& FPlat;
    std::vector<TSortNoeud> FSorts;
    std::unordered_map<THtmlContent*, size_t> FCurseurs;
    THtmlContent* FDernierParent = nullptr;
    size_t* FDernierCurseur = nullptr;
    std::unordered_map<THtmlContent*, std::vector<std::unique_ptr<THtmlContent>>> FAvant;
    std::vector<uint64_t> FFiltreAvant;
    unsigned FDecalageFiltre = 52;
    THtmlContent* FDerniereTable = nullptr;
    std::vector<std::unique_ptr<THtmlContent>>* FDerniereListe = nullptr;
    std::vector<THtmlContent*> FParentsCompactes;
    std::vector<THtmlContent*> FParentsAReconstruire;
};

} // namespace

// Only the nodes noted as misplaced when they were made: a node's parent changes only when the
// walk moves that node, so the others never become misplaced. Each is moved or dropped in
// document order, as a walk of the whole list would.
void THtmlDocument::RepairTables() {
    if (FMalPlaces.empty()) return;
    TReparationTables reparation(FFlatChildNodes);
    // The misplaced nodes were made long before, beyond the caches in a large document: each is
    // asked for ahead of its turn, as its address is known from the list.
    constexpr size_t kAvance = 16;
    for (size_t k = 0; k < FMalPlaces.size(); ++k) {
        if (k + kAvance < FMalPlaces.size())
            __builtin_prefetch(FFlatChildNodes[FMalPlaces[k + kAvance]], 1);
        const size_t i = FMalPlaces[k];
        size_t suivant = 0;
        if (reparation.Garde(i)) reparation.Ejecter(i, suivant);
    }
    reparation.Terminer();
}

bool THtmlDocument::EjectTableNode(THtmlContent* AHC) {
    if (AHC == nullptr) return false;
    const auto it = std::find(FFlatChildNodes.begin(), FFlatChildNodes.end(), AHC);
    if (it == FFlatChildNodes.end()) return false;
    TReparationTables reparation(FFlatChildNodes);
    size_t suivant = 0;
    const bool resultat =
        reparation.Ejecter(static_cast<size_t>(it - FFlatChildNodes.begin()), suivant);
    reparation.Terminer();
    return resultat;
}

bool THtmlDocument::AppendDocument(const String& AHTML) {
    if (FFlatChildNodes.empty()) {
        SetHTMLString(AHTML);
        return PrepareDocument();
    }
    if (FTronque) return false;
    auto temporaire = std::make_unique<THtmlDocument>();
    temporaire->SetHTMLString(AHTML);
    // The appended pictures and nodes count against this document's bounds.
    temporaire->FPixelsImagesAutres = FPixelsImages;
    temporaire->FNoeudsAutres = FFlatChildNodes.size();
    temporaire->FNoeudsMax = FNoeudsMax;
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
        ReprendreArenes(*temporaire);
        FHTMLString += AHTML;
        FPixelsImages = temporaire->FPixelsImages;
        FTronque = temporaire->FTronque;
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
