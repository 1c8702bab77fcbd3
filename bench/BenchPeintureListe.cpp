// The grid's viewport paint: a 1920x1080 list grid over a display table of 1 000 000 lines and
// 8 columns (fixed seed: codes, names, first names, towns, quantities, amounts, dates, states)
// painted with its first, middle and last page in view, beside a QTableView over a custom
// QAbstractTableModel of the same values showing the same page. Both are rendered through
// QWidget::render into a 1920x1080 image of the grid bitmap's format, taking turns in one
// run. `Grille` is the whole paint of the grid's window (the paint structure built, the
// bitmap painted, then copied to the window), `GrilleBitmap` the paint into the bitmap alone.
// The ratio is our time over QTableView's; the aim is one frame at 60 Hz, 16.7 ms.
//
// Before timing, the texts of each page are checked equal on both sides (the model
// formats its values as the grid's cells do), or the run stops.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "bench/RapportRatios.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int kLignes = 1000000;
constexpr int kColonnes = 8;
constexpr double kAimMs = 1000.0 / 60;

// --- the values, made once for both sides --------------------------------------------------

struct TValeurs {
    int32_t Code;
    std::u16string Nom;
    std::u16string Prenom;
    std::u16string Ville;
    int32_t Quantite;
    double Montant;
    int32_t Jour; // days since 30/12/1899
    std::u16string Etat;
};

std::u16string Mot(std::mt19937& AAlea) {
    static const char16_t* initiales[] = {u"É",  u"Co", u"Lè", u"Ça", u"Ri", u"Ma", u"Tô",
                                          u"Du", u"El", u"Pi", u"Vâ", u"Ge", u"Ro", u"Bé"};
    static const char16_t* syllabes[] = {u"é",  u"co", u"lè", u"ça", u"œu",  u"ri",  u"ma",
                                         u"ne", u"tô", u"du", u"el", u"pi",  u"vâ",  u"ge",
                                         u"sy", u"ï",  u"ro", u"bé", u"lan", u"mont"};
    std::u16string m = initiales[AAlea() % std::size(initiales)];
    for (unsigned k = 1 + AAlea() % 3; k-- > 0;)
        m += syllabes[AAlea() % std::size(syllabes)];
    return m;
}

const std::vector<TValeurs>& Valeurs() {
    static const std::vector<TValeurs> valeurs = [] {
        static const char16_t* villes[] = {
            u"Besançon",  u"Orléans",   u"Nîmes",   u"Saint-Étienne", u"Lyon",      u"Périgueux",
            u"Angoulême", u"Cherbourg", u"Béziers", u"Évreux",        u"Montluçon", u"Sète"};
        static const char16_t* etats[] = {u"Livré", u"En attente", u"Annulé", u"Facturé",
                                          u"Expédié"};
        std::mt19937 alea(6317);
        std::vector<TValeurs> v(kLignes);
        for (int i = 0; i < kLignes; ++i) {
            TValeurs& l = v[size_t(i)];
            l.Code = 100000 + i;
            l.Nom = Mot(alea);
            l.Prenom = Mot(alea);
            l.Ville = villes[alea() % std::size(villes)];
            l.Quantite = int32_t(alea() % 5000);
            l.Montant = double(alea() % 10000000) / 100;
            l.Jour = 43831 + int32_t(alea() % 2500); // from 01/01/2020
            l.Etat = etats[alea() % std::size(etats)];
        }
        return v;
    }();
    return valeurs;
}

const char16_t* const kTitres[kColonnes] = {u"Code",     u"Nom",     u"Prénom", u"Ville",
                                            u"Quantité", u"Montant", u"Date",   u"État"};
// The cells' alignments: numbers on the right, dates centred (as the cell formats place them).
constexpr Qt::Alignment kAlignements[kColonnes] = {Qt::AlignRight,   Qt::AlignLeft,  Qt::AlignLeft,
                                                   Qt::AlignLeft,    Qt::AlignRight, Qt::AlignRight,
                                                   Qt::AlignHCenter, Qt::AlignLeft};

// --- our side: a display table and the grid --------------------------------------------------

struct TypeLigneVue {
    Integer Code;
    String Nom;
    String Prenom;
    String Ville;
    Integer Quantite;
    Double Montant;
    Double Date;
    String Etat;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneVue, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Prenom),
                KT_CHAMP(Ville), KT_CHAMP(Quantite), KT_CHAMP(Montant), KT_CHAMP(Date),
                KT_CHAMP(Etat), KT_CHAMP(ChampTri))

namespace {

// Shown in code order.
class TTableVue : public TXiTableAffListe<TypeLigneVue> {
public:
    bool ComparerLignesSurColonne(const TypeLigneVue& A, const TypeLigneVue& B, Integer AColonne,
                                  Integer& AResultat) override {
        if (AColonne != 0) return false;
        AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        return true;
    }
};

// One field of the line as a screen's column shows it: texts as they are, numbers and dates
// through the cell's own formats.
class TColonneVue : public TInfoColonne {
    KT_CLASSE(TColonneVue, TInfoColonne)
public:
    TTableVue* Table = nullptr;
    int Champ = 0;

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& /*AState*/,
                      TypeInfosCell& AInfosCell) override {
        const TypeLigneVue* l = Table->Contenu(ANumero);
        if (l == nullptr) return false;
        RemplirCellule(*l, Champ, AInfosCell);
        AInfosCell.Alterne = true;
        return true;
    }

    static void RemplirCellule(const TypeLigneVue& ALigne, int AChamp, TypeInfosCell& AInfos) {
        switch (AChamp) {
        case 0:
            AInfos.CreateNombre(ALigne.Code, 0, azDefaut, false);
            break;
        case 1:
            AInfos.CreateStd(ALigne.Nom, taLeftJustify, {});
            break;
        case 2:
            AInfos.CreateStd(ALigne.Prenom, taLeftJustify, {});
            break;
        case 3:
            AInfos.CreateStd(ALigne.Ville, taLeftJustify, {});
            break;
        case 4:
            AInfos.CreateNombre(ALigne.Quantite, 0, azDefaut, false);
            break;
        case 5:
            AInfos.CreateNombre(ALigne.Montant, 2, azDefaut, false);
            break;
        case 6:
            AInfos.CreateDate(ALigne.Date, TypeDateTimeFormat{dfAnnee4Digits}, 0);
            break;
        default:
            AInfos.CreateStd(ALigne.Etat, taLeftJustify, {});
            break;
        }
    }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneVue, TInfoColonne)

namespace {

class TGrilleVue : public TKorvaListe {
    KT_CLASSE(TGrilleVue, TKorvaListe)
public:
    TGrilleVue() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t DerniereHaute() { return TopRowMax(); }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleVue, TKorvaListe)

namespace {

struct TCoteGrille {
    std::unique_ptr<TTableVue, void (*)(TTableVue*)> Table{nullptr,
                                                           [](TTableVue* t) { t->Free(); }};
    TGrilleVue* Grille = nullptr;
};

TCoteGrille& CoteGrille() {
    static TCoteGrille cote = [] {
        TCoteGrille c;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.Table.reset(Creer<TTableVue>());
        for (const TValeurs& v : Valeurs()) {
            TypeLigneVue l{};
            l.Code = v.Code;
            l.Nom = v.Nom;
            l.Prenom = v.Prenom;
            l.Ville = v.Ville;
            l.Quantite = v.Quantite;
            l.Montant = v.Montant;
            l.Date = v.Jour;
            l.Etat = v.Etat;
            c.Table->AjouterLigne(l);
        }
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Table->Interfaceur()->SetColonnesTri({0, -1});
        benchmark::DoNotOptimize(c.Table->GetNumeroALaLigne(1));

        c.Grille = Creer<TGrilleVue>();
        c.Grille->SetBounds(0, 0, kLargeur, kHauteur);
        c.Grille->SetInterfaceur(c.Table->Interfaceur());
        // The row height of the grid's level at its density, as the owner sets it.
        c.Grille->SetDefaultRowHeight(TKorvaListe::HauteurLigneNiveau(
            c.Grille->NiveauHauteurLignes(), c.Grille->CurrentPPI()));
        for (int i = 0; i < kColonnes; ++i) {
            auto* colonne = new TColonneVue;
            colonne->Table = c.Table.get();
            colonne->Champ = i;
            // Each column and its line fill the width exactly.
            colonne->CreateTitre(kTitres[i], kTitres[i], kTitres[i],
                                 kLargeur / kColonnes - c.Grille->ListLineWidth(), {}, false,
                                 nullptr);
            colonne->SetEditable(true);
            c.Grille->AjouterColonne(colonne);
        }
        c.Grille->SetFixedCols(0);
        c.Grille->SetRowCount(c.Grille->FixedRows() + c.Table->GetNombreLignes());
        return c;
    }();
    return cote;
}

// --- the other side: a QTableView over its own model ---------------------------------------

struct TLigneQt {
    int32_t Code;
    QString Nom;
    QString Prenom;
    QString Ville;
    int32_t Quantite;
    double Montant;
    int32_t Jour;
    QString Etat;
};

QString VersQString(const std::u16string& ATexte) {
    return QString::fromUtf16(ATexte.data(), qsizetype(ATexte.size()));
}

// The values as the model keeps them, texts in Qt's strings; numbers and dates are written at
// display time, as the grid's cells do.
class TModeleVue final : public QAbstractTableModel {
public:
    TModeleVue() {
        FLignes.reserve(size_t(kLignes));
        for (const TValeurs& v : Valeurs())
            FLignes.push_back({v.Code, VersQString(v.Nom), VersQString(v.Prenom),
                               VersQString(v.Ville), v.Quantite, v.Montant, v.Jour,
                               VersQString(v.Etat)});
    }
    int rowCount(const QModelIndex& AParent) const override {
        return AParent.isValid() ? 0 : int(FLignes.size());
    }
    int columnCount(const QModelIndex& AParent) const override {
        return AParent.isValid() ? 0 : kColonnes;
    }
    QVariant data(const QModelIndex& AIndex, int ARole) const override {
        if (ARole == Qt::TextAlignmentRole)
            return QVariant::fromValue(kAlignements[AIndex.column()] | Qt::AlignVCenter);
        if (ARole != Qt::DisplayRole) return {};
        return Texte(AIndex.row(), AIndex.column());
    }
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override {
        if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) return {};
        return QString::fromUtf16(kTitres[ASection]);
    }
    QString Texte(int ALigne, int AColonne) const {
        const TLigneQt& l = FLignes[size_t(ALigne)];
        switch (AColonne) {
        case 0:
            return QString::number(l.Code);
        case 1:
            return l.Nom;
        case 2:
            return l.Prenom;
        case 3:
            return l.Ville;
        case 4:
            return QString::number(l.Quantite);
        case 5:
            return QString::number(l.Montant, 'f', 2).replace(u'.', u',');
        case 6:
            return QDate(1899, 12, 30).addDays(l.Jour).toString(QStringLiteral("dd/MM/yyyy"));
        default:
            return l.Etat;
        }
    }

private:
    std::vector<TLigneQt> FLignes;
};

struct TCoteQt {
    std::unique_ptr<TModeleVue> Modele;
    std::unique_ptr<QTableView> Vue;
};

TCoteQt& CoteQt() {
    static TCoteQt cote = [] {
        TCoteGrille& g = CoteGrille();
        TCoteQt c;
        c.Modele = std::make_unique<TModeleVue>();
        c.Vue = std::make_unique<QTableView>();
        QTableView& v = *c.Vue;
        v.setAttribute(Qt::WA_DontShowOnScreen);
        v.setFrameShape(QFrame::NoFrame);
        // The grid has no bars of its own (its owner holds them): the whole area is cells.
        v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v.setAlternatingRowColors(true);
        v.setWordWrap(false);
        // The grid's cell font and sizes.
        TFont police;
        KtJeuxCouleurs::InitialiserPolice(&police, {}, TKorvaListe::kTaillePoliceBase,
                                          clWindowText);
        police.SetPixelsPerInch(96);
        police.SetSize(TKorvaListe::kTaillePoliceBase);
        QFont qfont(VersQString(police.Name()));
        qfont.setPixelSize(std::abs(police.Height()));
        v.setFont(qfont);
        v.verticalHeader()->hide();
        v.verticalHeader()->setMinimumSectionSize(1);
        v.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v.verticalHeader()->setDefaultSectionSize(g.Grille->DefaultRowHeight() +
                                                  g.Grille->ListLineWidth());
        v.horizontalHeader()->setMinimumSectionSize(1);
        // Qt's sections hold their grid line.
        v.horizontalHeader()->setFixedHeight(g.Grille->GetRowHeight(0) + g.Grille->ListLineWidth());
        v.setModel(c.Modele.get());
        for (int i = 0; i < kColonnes; ++i)
            v.horizontalHeader()->resizeSection(i, g.Grille->GetColWidth(i) +
                                                       g.Grille->ListLineWidth());
        v.resize(kLargeur, kHauteur);
        v.show();
        QApplication::processEvents();
        return c;
    }();
    return cote;
}

QImage ImageEcran() {
    // The grid paints its bitmap in this format; the view renders into the same.
    TGrilleVue& g = *CoteGrille().Grille;
    if (g.Bitmap()->ImageQt().isNull()) g.PeindreBitmap();
    QImage image(kLargeur, kHauteur, g.Bitmap()->ImageQt().format());
    image.fill(Qt::white);
    return image;
}

// --- the pages -------------------------------------------------------------------------------

enum class TPage { Haut, Milieu, Fin };

// The first data line in view (0-based among the data lines).
int PremiereLigne(TPage APage) {
    TGrilleVue& g = *CoteGrille().Grille;
    switch (APage) {
    case TPage::Haut:
        return 0;
    case TPage::Milieu:
        return kLignes / 2;
    default:
        return g.DerniereHaute() - g.FixedRows();
    }
}

void MontrerGrille(TPage APage) {
    TGrilleVue& g = *CoteGrille().Grille;
    g.SetTopRow(g.FixedRows() + PremiereLigne(APage));
}

void MontrerVue(TPage APage) {
    QTableView& v = *CoteQt().Vue;
    if (APage == TPage::Fin)
        v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
    else
        v.verticalScrollBar()->setValue(PremiereLigne(APage));
    QApplication::processEvents();
}

void Grille(benchmark::State& AEtat, TPage APage) {
    TGrilleVue& g = *CoteGrille().Grille;
    MontrerGrille(APage);
    QImage image = ImageEcran();
    // The first paint of a page resolves its fonts and glyphs: kept out of the frames.
    g.Widget()->render(&image);
    for (auto _ : AEtat)
        g.Widget()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void GrilleBitmap(benchmark::State& AEtat, TPage APage) {
    TGrilleVue& g = *CoteGrille().Grille;
    MontrerGrille(APage);
    g.PeindreBitmap();
    for (auto _ : AEtat)
        g.PeindreBitmap();
    benchmark::DoNotOptimize(g.Bitmap()->ImageQt().constBits());
}

void VueQt(benchmark::State& AEtat, TPage APage) {
    QTableView& v = *CoteQt().Vue;
    MontrerVue(APage);
    QImage image = ImageEcran();
    v.render(&image);
    for (auto _ : AEtat)
        v.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// --- the grouped list: three grouping levels and their totals --------------------------------
//
// Our side is the grouped list of the tests (tests/lists/grid/ListeGroupeeEssai): 10 regions of
// 20 departments of 500 agencies of 10 lines, 1 000 000 data lines under 100 210 grouping lines,
// all expanded, with the check boxes, glyph, HTML, totals and error cells of its columns and
// the bottom row of grand totals. The other side is the same QTableView over a model of the
// same lines doing the same work per cell: the check state drawn by the style, the glyph as a
// character of the icon font in its colour, the HTML laid out by a QTextDocument at every
// paint, the grouping lines on their level's colour in bold with their arrow (and the button
// glyph of the first level), the totals on their greys, the error cells hatched and framed in
// red with their caption.

constexpr essais::TDimensionsListeGroupee kDimensions{10, 20, 500, 10};

struct TCoteGroupee {
    // The check boxes' pictures come from the image cache.
    std::unique_ptr<essais::TRessourcesAffichageEssai> Cache =
        std::make_unique<essais::TRessourcesAffichageEssai>();
    std::unique_ptr<essais::TTableGroupee, void (*)(essais::TTableGroupee*)> Table{
        nullptr, [](essais::TTableGroupee* t) { t->Free(); }};
    essais::TGrilleGroupee* Grille = nullptr;
    double PremierePeintureMs = 0;
};

TCoteGroupee& CoteGroupee() {
    static TCoteGroupee cote = [] {
        TCoteGroupee c;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.Table.reset(essais::CreerTableGroupee(kDimensions));
        c.Grille = Creer<essais::TGrilleGroupee>();
        c.Grille->SetBounds(0, 0, kLargeur, kHauteur);
        essais::PreparerGrilleGroupee(*c.Grille, *c.Table, kLargeur);
        // The first paint after the load also makes what the grouping lines' arrows ask of
        // the table once (its index of children): timed apart, kept out of the frames.
        const auto debut = std::chrono::steady_clock::now();
        c.Grille->PeindreBitmap();
        c.PremierePeintureMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                .count();
        return c;
    }();
    return cote;
}

// One line of the other side, in display order: a grouping line (level 1 to 3) or a data line
// (level 4), with the values it shows.
struct TLigneQtGroupee {
    uint8_t Niveau;
    int32_t Indice;
    QString Libelle;
    QString Ville;
    int32_t Etat;
    bool Coche;
    int32_t Quantite;
    double Montant;
    int32_t NbLignes;
};

// The colours both sides paint, read from our grid once (level colours, totals, the error cell).
struct TCouleursGroupe {
    QColor Niveaux[4];
    QColor Total[2];       // dark, light
    QColor PoliceTotal[2]; // white, black
    QColor Moyenne;
};

QColor VersQColor(TColor ACouleur) {
    const TColor c = ColorToRGB(ACouleur);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Numbers as our cells write them: a decimal comma and, for amounts, groups of three digits
// apart by the separator our cells use.
QString NombreFrancais(double AValeur, int ADecimales, bool ASeparateur, QChar AEspace) {
    QString t = QString::number(AValeur, 'f', ADecimales);
    t.replace(u'.', u',');
    if (ASeparateur) {
        qsizetype fin = t.indexOf(u',');
        if (fin < 0) fin = t.size();
        for (qsizetype p = fin - 3; p > (t.startsWith(u'-') ? 1 : 0); p -= 3)
            t.insert(p, AEspace);
    }
    return t;
}

class TModeleGroupe final : public QAbstractTableModel {
public:
    TModeleGroupe(const TCouleursGroupe& ACouleurs, QChar AEspace, const QFont& APolice)
        : FCouleurs(ACouleurs), FEspace(AEspace), FGras(APolice),
          FGlyphes(QStringLiteral("Tess-Font")) {
        FGras.setBold(true);
        FGlyphes.setPixelSize(APolice.pixelSize());
        const essais::TDimensionsListeGroupee& d = kDimensions;
        FLignes.reserve(
            size_t(d.LignesDeDonnees() + d.Regions * (1 + d.Departements * (1 + d.Agences))));
        int64_t donnee = 0;
        int32_t groupes[4] = {0, 0, 0, 0};
        const auto groupe = [&](uint8_t ANiveau, int64_t ANombre) {
            TLigneQtGroupee l{ANiveau, groupes[ANiveau]++, {}, {}, 0, false, 0,
                              0,       int32_t(ANombre)};
            l.Libelle = VersQString(essais::LibelleGroupe(ANiveau, l.Indice));
            int64_t quantite = 0;
            for (int64_t i = donnee; i < donnee + ANombre; ++i) {
                const essais::TValeursLigne v = essais::ValeursLigne(i);
                quantite += v.Quantite;
                l.Montant += v.Montant;
            }
            l.Quantite = int32_t(quantite);
            FLignes.push_back(std::move(l));
        };
        for (int32_t r = 0; r < d.Regions; ++r) {
            groupe(1, int64_t(d.Departements) * d.Agences * d.Lignes);
            for (int32_t dp = 0; dp < d.Departements; ++dp) {
                groupe(2, int64_t(d.Agences) * d.Lignes);
                for (int32_t a = 0; a < d.Agences; ++a) {
                    groupe(3, d.Lignes);
                    for (int32_t i = 0; i < d.Lignes; ++i, ++donnee) {
                        const essais::TValeursLigne v = essais::ValeursLigne(donnee);
                        FLignes.push_back({4, int32_t(donnee), VersQString(v.Nom),
                                           VersQString(v.Ville), v.Etat, v.Coche, v.Quantite,
                                           v.Montant, 0});
                    }
                }
            }
        }
    }
    int rowCount(const QModelIndex& AParent) const override {
        return AParent.isValid() ? 0 : int(FLignes.size());
    }
    int columnCount(const QModelIndex& AParent) const override { return AParent.isValid() ? 0 : 8; }
    const TLigneQtGroupee& Ligne(int ARang) const { return FLignes[size_t(ARang)]; }

    QString Texte(int ARang, int AColonne) const {
        const TLigneQtGroupee& l = Ligne(ARang);
        const bool groupe = l.Niveau < 4;
        switch (AColonne) {
        case 1:
            return l.Libelle;
        case 2:
            return l.Ville;
        case 4:
            return groupe ? NombreFrancais(l.NbLignes > 0 ? double(l.Quantite) / l.NbLignes : 0, 1,
                                           false, FEspace)
                          : QString::number(l.Quantite);
        case 5:
            return NombreFrancais(l.Montant, 2, true, FEspace);
        default:
            return {};
        }
    }

    QVariant data(const QModelIndex& AIndex, int ARole) const override {
        const TLigneQtGroupee& l = Ligne(AIndex.row());
        const int col = AIndex.column();
        const bool groupe = l.Niveau < 4;
        switch (ARole) {
        case Qt::DisplayRole:
            if (col == 3 && !groupe)
                return QString(QChar(l.Etat == 0 ? 0xF00C : l.Etat == 1 ? 0xF071 : 0xF00D));
            if (col == 7 && !groupe)
                return essais::LigneEnErreur(l.Indice) ? QStringLiteral(" Erreur ")
                                                       : QStringLiteral("Conforme");
            return Texte(AIndex.row(), col);
        case Qt::CheckStateRole:
            if (col != 0) return {};
            if (!groupe) return l.Coche ? Qt::Checked : Qt::Unchecked;
            return l.Niveau == 3 ? QVariant(Qt::PartiallyChecked) : QVariant();
        case Qt::TextAlignmentRole:
            if (col == 4 || col == 5) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            if (col == 3 || col == 7) return QVariant::fromValue(Qt::AlignCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (col == 3 && !groupe) return FGlyphes;
            if (groupe) return FGras;
            return {};
        case Qt::BackgroundRole:
            if (groupe && (col == 4 || col == 5)) {
                if (col == 4) return FCouleurs.Moyenne;
                return FCouleurs.Total[l.Niveau == 1 ? 0 : 1];
            }
            if (groupe) return FCouleurs.Niveaux[l.Niveau];
            return {};
        case Qt::ForegroundRole:
            if (groupe && col == 5) return FCouleurs.PoliceTotal[l.Niveau == 1 ? 0 : 1];
            if (col == 3 && !groupe)
                return QColor(l.Etat == 0 ? 0x3C9A2E : l.Etat == 1 ? 0xFF8C00 : 0xC81C1C);
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override {
        static const char16_t* titres[] = {u"",         u"Libellé", u"Ville",       u"État",
                                           u"Quantité", u"Montant", u"Commentaire", u"Contrôle"};
        if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) return {};
        return QString::fromUtf16(titres[ASection]);
    }

private:
    TCouleursGroupe FCouleurs;
    QChar FEspace;
    QFont FGras;
    QFont FGlyphes;
    std::vector<TLigneQtGroupee> FLignes;
};

// The cells the default delegate does not paint: the HTML comment, the check column (the
// hatched error cell), the grouping line's arrow and button before its caption.
class TDelegueGroupe final : public QStyledItemDelegate {
public:
    explicit TDelegueGroupe(const TModeleGroupe& AModele, const QFont& APolice)
        : FModele(AModele), FPolice(APolice), FGlyphes(QStringLiteral("Tess-Font")) {
        FGlyphes.setPixelSize(APolice.pixelSize());
    }
    void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override {
        const TLigneQtGroupee& l = FModele.Ligne(AIndex.row());
        const int col = AIndex.column();
        const QRect& r = AOption.rect;
        if (l.Niveau == 4 && col == 6) {
            // The band, as the view's items take it.
            APeintre->fillRect(r, AOption.features.testFlag(QStyleOptionViewItem::Alternate)
                                      ? AOption.palette.alternateBase()
                                      : AOption.palette.base());
            QTextDocument document;
            document.setDefaultFont(FPolice);
            document.setDocumentMargin(0);
            document.setHtml(VersQString(essais::HtmlLigne(l.Indice)));
            APeintre->save();
            APeintre->translate(r.left() + 4,
                                r.top() + (r.height() - document.size().height()) / 2);
            document.drawContents(APeintre, QRectF(0, 0, r.width() - 8, r.height()));
            APeintre->restore();
            return;
        }
        if (l.Niveau == 4 && col == 7 && essais::LigneEnErreur(l.Indice)) {
            APeintre->fillRect(r, QColor(0xFF, 0xE0, 0xE0));
            APeintre->fillRect(r, QBrush(QColor(0xC8, 0x1C, 0x1C, 150), Qt::DiagCrossPattern));
            APeintre->setPen(QColor(0xC8, 0x1C, 0x1C));
            APeintre->setBrush(Qt::NoBrush);
            APeintre->drawRect(r.adjusted(0, 0, -1, -1));
            APeintre->drawText(r, Qt::AlignCenter, QStringLiteral(" Erreur "));
            return;
        }
        if (l.Niveau < 4 && col == 1) {
            APeintre->save();
            APeintre->fillRect(r, AIndex.data(Qt::BackgroundRole).value<QColor>());
            const int cote = r.height() * 2 / 3 - 1;
            const int x = r.left() + 4 + 12 * (l.Niveau - 1);
            const int y = r.top() + (r.height() - cote) / 2;
            APeintre->setRenderHint(QPainter::Antialiasing, false);
            APeintre->setPen(Qt::NoPen);
            APeintre->setBrush(QColor(0x40, 0x40, 0x40));
            const QPoint fleche[3] = {{x + cote, y}, {x + cote, y + cote}, {x, y + cote}};
            APeintre->drawPolygon(fleche, 3);
            int gauche = x + cote + 4;
            if (l.Niveau == 1) {
                APeintre->setFont(FGlyphes);
                APeintre->setPen(Qt::black);
                APeintre->drawText(QRect(gauche, r.top(), cote + 2, r.height()), Qt::AlignCenter,
                                   QString(QChar(0xF067)));
                gauche += cote + 2 + 3;
            }
            QFont gras = FPolice;
            gras.setBold(true);
            APeintre->setFont(gras);
            APeintre->setPen(Qt::black);
            APeintre->drawText(QRect(gauche, r.top(), r.right() - gauche, r.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, l.Libelle);
            APeintre->restore();
            return;
        }
        QStyledItemDelegate::paint(APeintre, AOption, AIndex);
    }

private:
    const TModeleGroupe& FModele;
    QFont FPolice;
    QFont FGlyphes;
};

struct TCoteQtGroupe {
    std::unique_ptr<TModeleGroupe> Modele;
    std::unique_ptr<TDelegueGroupe> Delegue;
    std::unique_ptr<QTableView> Vue;
};

TCoteQtGroupe& CoteQtGroupe() {
    static TCoteQtGroupe cote = [] {
        TCoteGroupee& g = CoteGroupee();
        // Our first paint installs the icon font the other side draws its glyphs with.
        g.Grille->PeindreBitmap();
        TCoteQtGroupe c;
        TCouleursGroupe couleurs;
        essais::TGrilleGroupee& grille = *g.Grille;
        for (int n = 1; n <= 3; ++n)
            couleurs.Niveaux[n] = VersQColor(grille.CouleurFondCumul({}, n, 4));
        for (const TypeTotalStyle style : {tsDarkTotal, tsLightTotal}) {
            const TCouleursTotal total = grille.CouleursTotal({}, style);
            couleurs.Total[style] = VersQColor(total.Fond);
            couleurs.PoliceTotal[style] = VersQColor(total.Police);
        }
        couleurs.Moyenne = VersQColor(grille.CouleursTotal({}, tsAverage).Fond);
        // The group separator of our amounts.
        TypeInfosCell mille;
        mille.CreateNombre(1000, 0, azDefaut, true);
        const String texte = mille.ToString(iceDefault);
        const QChar espace = texte.size() == 5 ? QChar(texte[1]) : QChar(u' ');
        const QFont police = CoteQt().Vue->font();
        c.Modele = std::make_unique<TModeleGroupe>(couleurs, espace, police);
        c.Delegue = std::make_unique<TDelegueGroupe>(*c.Modele, police);
        c.Vue = std::make_unique<QTableView>();
        QTableView& v = *c.Vue;
        v.setAttribute(Qt::WA_DontShowOnScreen);
        v.setFrameShape(QFrame::NoFrame);
        v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v.setAlternatingRowColors(true);
        v.setWordWrap(false);
        v.setFont(police);
        v.verticalHeader()->hide();
        v.verticalHeader()->setMinimumSectionSize(1);
        v.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v.verticalHeader()->setDefaultSectionSize(g.Grille->DefaultRowHeight() +
                                                  g.Grille->ListLineWidth());
        v.horizontalHeader()->setMinimumSectionSize(1);
        v.horizontalHeader()->setFixedHeight(g.Grille->GetRowHeight(0) + g.Grille->ListLineWidth());
        v.setModel(c.Modele.get());
        v.setItemDelegate(c.Delegue.get());
        for (int i = 0; i < 8; ++i)
            v.horizontalHeader()->resizeSection(i, g.Grille->GetColWidth(i) +
                                                       g.Grille->ListLineWidth());
        v.resize(kLargeur, kHauteur);
        v.show();
        QApplication::processEvents();
        return c;
    }();
    return cote;
}

int PremiereLigneGroupee(TPage APage) {
    essais::TGrilleGroupee& g = *CoteGroupee().Grille;
    switch (APage) {
    case TPage::Haut:
        return 0;
    case TPage::Milieu:
        return CoteGroupee().Table->GetNombreLignes() / 2;
    default:
        return g.DerniereHaute() - g.FixedRows();
    }
}

void MontrerGroupee(TPage APage) {
    essais::TGrilleGroupee& g = *CoteGroupee().Grille;
    g.SetTopRow(g.FixedRows() + PremiereLigneGroupee(APage));
}

void MontrerVueGroupee(TPage APage) {
    QTableView& v = *CoteQtGroupe().Vue;
    if (APage == TPage::Fin)
        v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
    else
        v.verticalScrollBar()->setValue(PremiereLigneGroupee(APage));
    QApplication::processEvents();
}

void Groupee(benchmark::State& AEtat, TPage APage) {
    essais::TGrilleGroupee& g = *CoteGroupee().Grille;
    MontrerGroupee(APage);
    QImage image = ImageEcran();
    g.Widget()->render(&image);
    for (auto _ : AEtat)
        g.Widget()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void GroupeeBitmap(benchmark::State& AEtat, TPage APage) {
    essais::TGrilleGroupee& g = *CoteGroupee().Grille;
    MontrerGroupee(APage);
    g.PeindreBitmap();
    for (auto _ : AEtat)
        g.PeindreBitmap();
    benchmark::DoNotOptimize(g.Bitmap()->ImageQt().constBits());
}

void VueQtGroupee(benchmark::State& AEtat, TPage APage) {
    QTableView& v = *CoteQtGroupe().Vue;
    MontrerVueGroupee(APage);
    QImage image = ImageEcran();
    v.render(&image);
    for (auto _ : AEtat)
        v.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// The grouped sides show the same captions, towns, quantities and amounts: each page's lines,
// read from our columns (the grouping lines' records as the columns complete them) and from
// the model.
bool MemesTextesGroupes() {
    TCoteGroupee& g = CoteGroupee();
    TCoteQtGroupe& q = CoteQtGroupe();
    int ecarts = 0;
    if (q.Modele->rowCount({}) != g.Table->GetNombreLignes()) {
        std::fprintf(stderr, "grouped: %d lines against %d\n", q.Modele->rowCount({}),
                     int(g.Table->GetNombreLignes()));
        return false;
    }
    for (const TPage page : {TPage::Haut, TPage::Milieu, TPage::Fin})
        for (int ligne = PremiereLigneGroupee(page);
             ligne < std::min(PremiereLigneGroupee(page) + 60, g.Table->GetNombreLignes());
             ++ligne) {
            const Cardinal numero = g.Table->GetNumeroALaLigne(ligne + 1);
            TypeInfoCumul cumul;
            const bool groupe = g.Table->Interfaceur()->GetInfoCumul(numero, cumul);
            for (const int col : {1, 2, 4, 5}) {
                auto* colonne =
                    static_cast<essais::TColonneGroupee*>(g.Grille->ColonnesVisibles()[col]);
                TypeInfosCell infos;
                TListOrmelDrawState etat;
                String notre;
                if (groupe) {
                    notre = col == 1 ? cumul.Texte : colonne->TexteTotal(*g.Table->Contenu(numero));
                } else if (colonne->GetInfosCell(numero, etat, infos)) {
                    notre = infos.ToString(iceDefault);
                }
                const QString autre = q.Modele->Texte(ligne, col);
                if (VersQString(notre) != autre && ecarts++ < 5)
                    std::fprintf(stderr, "grouped line %d column %d: \"%s\" against \"%s\"\n",
                                 ligne, col, VersQString(notre).toUtf8().constData(),
                                 autre.toUtf8().constData());
            }
        }
    if (ecarts != 0)
        std::fprintf(stderr, "%d grouped cells differ between the grid and the model\n", ecarts);
    return ecarts == 0;
}

// Both sides must show the same texts: each page's cells, read from the grid's columns and
// from the model.
bool MemesTextes() {
    TCoteGrille& g = CoteGrille();
    TCoteQt& q = CoteQt();
    int ecarts = 0;
    std::vector<int> lignes;
    for (const TPage page : {TPage::Haut, TPage::Milieu, TPage::Fin})
        for (int ligne = PremiereLigne(page); ligne < std::min(PremiereLigne(page) + 60, kLignes);
             ++ligne)
            lignes.push_back(ligne);
    for (const int ligne : lignes) {
        const Cardinal numero = g.Table->GetNumeroALaLigne(ligne + 1);
        const TypeLigneVue* l = g.Table->Contenu(numero);
        for (int col = 0; col < kColonnes && l != nullptr; ++col) {
            TypeInfosCell infos;
            TColonneVue::RemplirCellule(*l, col, infos);
            const QString notre = VersQString(infos.ToString(iceDefault));
            const QString autre = q.Modele->Texte(ligne, col);
            if (notre != autre && ecarts++ < 5)
                std::fprintf(stderr, "line %d column %d: \"%s\" against \"%s\"\n", ligne, col,
                             notre.toUtf8().constData(), autre.toUtf8().constData());
        }
        if (l == nullptr && ecarts++ < 5) std::fprintf(stderr, "line %d: no record\n", ligne);
    }
    if (ecarts != 0)
        std::fprintf(stderr, "%d cells differ between the grid and the model\n", ecarts);
    return ecarts == 0;
}

// With KT_BANC_IMAGES naming a folder, each side's frame of each page is written there as a
// PNG, for a person to see that both show the same page.
bool EcrireImages() {
    const char* dossier = std::getenv("KT_BANC_IMAGES");
    if (dossier == nullptr) return true;
    bool ecrit = true;
    for (const auto& [page, nom] :
         {std::pair{TPage::Haut, "haut"}, std::pair{TPage::Milieu, "milieu"},
          std::pair{TPage::Fin, "fin"}}) {
        MontrerGrille(page);
        QImage grille = ImageEcran();
        CoteGrille().Grille->Widget()->render(&grille);
        MontrerVue(page);
        QImage vue = ImageEcran();
        CoteQt().Vue->render(&vue);
        const QString base = QString::fromUtf8(dossier) + u'/' + QString::fromUtf8(nom);
        ecrit = grille.save(base + QStringLiteral("-grille.png")) &&
                vue.save(base + QStringLiteral("-qtableview.png")) && ecrit;
        MontrerGroupee(page);
        QImage groupee = ImageEcran();
        CoteGroupee().Grille->Widget()->render(&groupee);
        MontrerVueGroupee(page);
        QImage vueGroupee = ImageEcran();
        CoteQtGroupe().Vue->render(&vueGroupee);
        ecrit = groupee.save(base + QStringLiteral("-groupee-grille.png")) &&
                vueGroupee.save(base + QStringLiteral("-groupee-qtableview.png")) && ecrit;
    }
    return ecrit;
}

// The aim, after the ratios: each page's median frame against 16.7 ms.
void ImprimerObjectif(const bancs::Mesures& AMesures) {
    std::printf("\nFrames against the aim of %.1f ms (median)\n", kAimMs);
    for (const char* liste : {"Viewport", "Groupee"})
        for (const char* page : {"Haut", "Milieu", "Fin"})
            for (const char* cote : {"Grille", "GrilleBitmap", "QTableView"}) {
                const auto m = AMesures.find(std::string(liste) + "/" + page + "/" + cote);
                if (m == AMesures.end() || m->second.Temps.empty()) continue;
                const double ms = bancs::Mediane(m->second.Temps) / 1e6;
                std::printf("%-8s %-8s %-13s %7.2f ms  %s\n", liste, page, cote, ms,
                            ms < kAimMs ? "under" : "OVER");
            }
    if (AMesures.lower_bound("Groupee/") != AMesures.end() &&
        AMesures.lower_bound("Groupee/")->first.starts_with("Groupee/"))
        std::printf("Groupee  first paint after loading %.1f ms\n",
                    CoteGroupee().PremierePeintureMs);
    std::fflush(stdout);
}

// Both sides go before the application does.
void Liberer() {
    static bool libere = false;
    if (libere) return;
    libere = true;
    TCoteQt& q = CoteQt();
    q.Vue.reset();
    q.Modele.reset();
    TCoteQtGroupe& qg = CoteQtGroupe();
    qg.Vue.reset();
    qg.Delegue.reset();
    qg.Modele.reset();
    TCoteGrille& g = CoteGrille();
    g.Grille->Free();
    g.Grille = nullptr;
    g.Table.reset();
    TCoteGroupee& gg = CoteGroupee();
    gg.Grille->Free();
    gg.Grille = nullptr;
    gg.Table.reset();
    gg.Cache.reset();
}

// KT_BANC_ITERATIONS fixes the frames of each run, for a profiler (bench/README.md).
void Reglages(benchmark::internal::Benchmark* ABanc) {
    ABanc->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("KT_BANC_ITERATIONS"))
        ABanc->Iterations(static_cast<benchmark::IterationCount>(std::strtoll(n, nullptr, 10)));
}

#define KT_PAGE(PAGE)                                                                              \
    BENCHMARK_CAPTURE(Grille, PAGE, TPage::PAGE)                                                   \
        ->Name("Viewport/" #PAGE "/Grille")                                                        \
        ->Apply(Reglages);                                                                         \
    BENCHMARK_CAPTURE(GrilleBitmap, PAGE, TPage::PAGE)                                             \
        ->Name("Viewport/" #PAGE "/GrilleBitmap")                                                  \
        ->Apply(Reglages);                                                                         \
    BENCHMARK_CAPTURE(VueQt, PAGE, TPage::PAGE)                                                    \
        ->Name("Viewport/" #PAGE "/QTableView")                                                    \
        ->Apply(Reglages);

KT_PAGE(Haut)
KT_PAGE(Milieu)
KT_PAGE(Fin)

#define KT_PAGE_GROUPEE(PAGE)                                                                      \
    BENCHMARK_CAPTURE(Groupee, PAGE, TPage::PAGE)                                                  \
        ->Name("Groupee/" #PAGE "/Grille")                                                         \
        ->Apply(Reglages);                                                                         \
    BENCHMARK_CAPTURE(GroupeeBitmap, PAGE, TPage::PAGE)                                            \
        ->Name("Groupee/" #PAGE "/GrilleBitmap")                                                   \
        ->Apply(Reglages);                                                                         \
    BENCHMARK_CAPTURE(VueQtGroupee, PAGE, TPage::PAGE)                                             \
        ->Name("Groupee/" #PAGE "/QTableView")                                                     \
        ->Apply(Reglages);

KT_PAGE_GROUPEE(Haut)
KT_PAGE_GROUPEE(Milieu)
KT_PAGE_GROUPEE(Fin)

} // namespace

int main(int argc, char** argv) {
    // No display: both sides render offscreen, fonts from the system's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    int code = 1;
    const bool liste = std::getenv("KT_BANCS_LISTE") != nullptr;
    // Under a profiler (bench/README.md): both grids made and painted once before the run,
    // without the checks, so that a collection toggled on a benchmark holds its frames only.
    const bool profil = std::getenv("KT_BANC_PROFIL") != nullptr;
    if (profil) {
        CoteGrille().Grille->PeindreBitmap();
        // The first paint also builds the display table's index of children (timed apart).
        CoteGroupee().Grille->PeindreBitmap();
    }
    if (liste || profil || (MemesTextes() && MemesTextesGroupes() && EcrireImages()))
        code = bancs::Principal(
            argc, argv,
            {{"Grille", "QTableView"}, {"GrilleBitmap", "QTableView"}, {"Groupee/", "Viewport/"}},
            ImprimerObjectif);
    if (!liste) Liberer();
    plateforme::DetruireApplicationQt();
    return code;
}
