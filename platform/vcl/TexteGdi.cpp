#include "platform/vcl/TexteGdi.h"

#include "platform/rtl/OrdreOctets.h"
#include "platform/vcl/ChainesQt.h"

#include "platform/vcl/Polices.h"

#include <QByteArray>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

using plateforme::VersQString;

namespace {

// Big-endian fields of a font table, each read only when the table holds it.
class TTable {
public:
    explicit TTable(QByteArray AOctets) : FOctets(std::move(AOctets)) {}
    bool Contient(qsizetype ADebut, qsizetype ATaille) const {
        return ADebut >= 0 && ATaille >= 0 && ADebut + ATaille <= FOctets.size();
    }
    uint16_t U16(qsizetype ADebut, uint16_t ADefaut = 0) const {
        if (!Contient(ADebut, 2)) return ADefaut;
        return plateforme::LireBE16(FOctets.constData() + ADebut);
    }
    int16_t I16(qsizetype ADebut, int16_t ADefaut = 0) const {
        return static_cast<int16_t>(U16(ADebut, static_cast<uint16_t>(ADefaut)));
    }
    uint32_t U32(qsizetype ADebut) const {
        return (static_cast<uint32_t>(U16(ADebut)) << 16) | U16(ADebut + 2);
    }
    uint8_t U8(qsizetype ADebut) const {
        return Contient(ADebut, 1) ? static_cast<uint8_t>(FOctets[ADebut]) : 0;
    }
    qsizetype Taille() const { return FOctets.size(); }

private:
    QByteArray FOctets;
};

// a × b / c rounded half up, and rounded up, for the positive scalings of font units.
int32_t Echelle(int64_t AValeur, int64_t AMultiplicateur, int64_t ADiviseur) {
    if (ADiviseur <= 0) return 0;
    const int64_t p = AValeur * AMultiplicateur;
    return static_cast<int32_t>(p >= 0 ? (2 * p + ADiviseur) / (2 * ADiviseur)
                                       : -((-2 * p + ADiviseur) / (2 * ADiviseur)));
}

int32_t EchelleVersLeHaut(int64_t AValeur, int64_t AMultiplicateur, int64_t ADiviseur) {
    if (ADiviseur <= 0 || AValeur <= 0) return 0;
    return static_cast<int32_t>((AValeur * AMultiplicateur + ADiviseur - 1) / ADiviseur);
}

struct TGlyphe {
    quint32 Index = 0;
    int32_t Avance = 0;
    bool Connu = false;
};

// One font at one height: its metrics, its raw font at the em size and the glyphs met.
class TMesureur {
public:
    explicit TMesureur(const TPoliceGdi& APolice) {
        const String famille = plateforme::FamilleSubstituee(APolice.Nom);
        QFont police(VersQString(famille));
        police.setBold(APolice.Gras);
        police.setItalic(APolice.Italique);
        police.setStyleStrategy(QFont::NoFontMerging);
        police.setPixelSize(64);
        FPolice = police;
        QRawFont brute = QRawFont::fromFont(police);

        const TTable tete(brute.fontTable("head"));
        const TTable hhea(brute.fontTable("hhea"));
        const TTable os2(brute.fontTable("OS/2"));
        const TTable post(brute.fontTable("post"));
        const TTable maxp(brute.fontTable("maxp"));
        FHmtx = std::make_unique<TTable>(brute.fontTable("hmtx"));
        FUnites = tete.U16(18, 2048);
        if (FUnites == 0) FUnites = 2048;
        FNombreMetriques = hhea.U16(34);
        FNombreGlyphes = maxp.U16(4);

        const int16_t ascHhea = hhea.I16(4);
        const int16_t descHhea = hhea.I16(6);
        const int16_t interligneHhea = hhea.I16(8);
        // Windows measures the cell from the OS/2 table; fonts without it fall back on hhea.
        int32_t asc = os2.Contient(74, 4) ? os2.U16(74) : std::max<int32_t>(ascHhea, 0);
        int32_t desc = os2.Contient(74, 4) ? os2.U16(76) : std::max<int32_t>(-descHhea, 0);
        if (asc + desc <= 0) {
            asc = FUnites * 4 / 5;
            desc = FUnites - asc;
        }

        TMetriquesPoliceGdi& m = FMetriques;
        TTextMetric& tm = m.Texte;
        m.Famille = famille;
        if (APolice.Hauteur > 0) {
            // A cell height: the em is what makes ascent plus descent that height.
            tm.tmHeight = APolice.Hauteur;
            m.Em = std::max(1, Echelle(APolice.Hauteur, FUnites, asc + desc));
            tm.tmAscent = Echelle(asc, APolice.Hauteur, asc + desc);
            tm.tmDescent = tm.tmHeight - tm.tmAscent;
        } else {
            m.Em = std::max(1, APolice.Hauteur == 0 ? 12 : -APolice.Hauteur);
            // Rounded outwards, as the rasteriser sizes the cell.
            tm.tmAscent = EchelleVersLeHaut(asc, m.Em, FUnites);
            tm.tmDescent = EchelleVersLeHaut(desc, m.Em, FUnites);
            LireVdmx(brute.fontTable("VDMX"), tm);
            tm.tmHeight = tm.tmAscent + tm.tmDescent;
        }
        tm.tmInternalLeading = std::max(0, tm.tmHeight - m.Em);
        const int32_t ecart =
            interligneHhea - ((asc + desc) - (static_cast<int32_t>(ascHhea) - descHhea));
        tm.tmExternalLeading = std::max(0, Echelle(ecart, m.Em, FUnites));
        tm.tmAveCharWidth = Echelle(os2.I16(2), m.Em, FUnites);
        tm.tmMaxCharWidth = Echelle(hhea.U16(10), m.Em, FUnites);
        if (post.Contient(8, 4)) {
            m.PositionSoulignement = std::max(1, Echelle(-post.I16(8), m.Em, FUnites));
            m.EpaisseurSoulignement = std::max(1, Echelle(post.I16(10), m.Em, FUnites));
        } else {
            m.PositionSoulignement = std::max(1, tm.tmDescent / 2);
        }
        if (os2.Contient(26, 4)) {
            m.EpaisseurBarre = std::max(1, Echelle(os2.I16(26), m.Em, FUnites));
            m.PositionBarre = Echelle(os2.I16(28), m.Em, FUnites);
        } else {
            m.PositionBarre = tm.tmAscent / 3;
        }
        LireHdmx(brute.fontTable("hdmx"));
        brute.setPixelSize(m.Em);
        BrutesDuFil().insert_or_assign(FNumero, std::move(brute));
    }

    const TMetriquesPoliceGdi& Metriques() const { return FMetriques; }

    // A code's glyph and its whole-pixel advance, looked up once; under the measurer's lock.
    const TGlyphe& GlyphePour(char32_t ACode) {
        if (ACode < kCodesDirects) {
            TGlyphe& g = FGlyphesDirects[ACode];
            if (!g.Connu) g = Chercher(ACode);
            return g;
        }
        auto it = FGlyphes.find(ACode);
        if (it != FGlyphes.end()) return it->second;
        return FGlyphes.emplace(ACode, Chercher(ACode)).first->second;
    }

    int32_t Avance(char32_t ACode) { return GlyphePour(ACode).Avance; }

    // This thread's raw font of the measured font. Qt's font engines are the thread's that
    // made them: their faces go with that thread's font library when it ends, and their glyph
    // sets are not guarded against another thread. So no raw font is shared: each thread that
    // measures or draws in this font makes its own, which goes with the thread.
    const QRawFont& BrutePourCeFil() const {
        auto& brutes = BrutesDuFil();
        auto it = brutes.find(FNumero);
        if (it != brutes.end()) return it->second;
        // A measurer gone leaves its entry until the table is full, then every entry goes:
        // one font each to make again.
        if (brutes.size() >= kBrutesParFilMax) brutes.clear();
        QRawFont brute = QRawFont::fromFont(FPolice);
        brute.setPixelSize(FMetriques.Em);
        return brutes.emplace(FNumero, std::move(brute)).first->second;
    }
    std::mutex Verrou;

private:
    TGlyphe Chercher(char32_t ACode) const {
        TGlyphe g;
        g.Connu = true;
        g.Index = Glyphe(ACode);
        if (g.Index < FLargeursHdmx.size()) {
            g.Avance = FLargeursHdmx[g.Index];
        } else if (FNombreMetriques > 0) {
            const uint32_t i = std::min<uint32_t>(g.Index, FNombreMetriques - 1u);
            g.Avance = Echelle(FHmtx->U16(static_cast<qsizetype>(i) * 4), FMetriques.Em, FUnites);
        }
        return g;
    }

    quint32 Glyphe(char32_t ACode) const {
        quint32 glyphes[2] = {0, 0};
        int nombre = 2;
        bool trouve = false;
        if (ACode < 0xD800 || (ACode >= 0xE000 && ACode < 0x10000)) {
            const QChar unite(static_cast<char16_t>(ACode));
            trouve = BrutePourCeFil().glyphIndexesForChars(&unite, 1, glyphes, &nombre);
        } else {
            // A pair, or a code that is none: as Qt reads it from UTF-32.
            const char32_t code[1] = {ACode};
            const QString texte = QString::fromUcs4(code, 1);
            trouve = BrutePourCeFil().glyphIndexesForChars(texte.constData(), texte.size(), glyphes,
                                                           &nombre);
        }
        return trouve && nombre >= 1 ? glyphes[0] : 0;
    }

    // The hinted cell the font records for this em size, which GDI takes when there is one.
    void LireVdmx(const QByteArray& AOctets, TTextMetric& ATm) const {
        const TTable vdmx(AOctets);
        const uint16_t rapports = vdmx.U16(4);
        if (!vdmx.Contient(6, 6 * static_cast<qsizetype>(rapports))) return;
        for (uint16_t r = 0; r < rapports; ++r) {
            const uint8_t x = vdmx.U8(6 + 4 * r + 1);
            const uint8_t debutY = vdmx.U8(6 + 4 * r + 2);
            const uint8_t finY = vdmx.U8(6 + 4 * r + 3);
            // A square pixel: the ratio 1:1 lies in the record's range, or it takes all.
            if (!(x == 0 && debutY == 0 && finY == 0) && !(debutY <= x && x <= finY)) continue;
            const qsizetype groupe = vdmx.U16(6 + 4 * rapports + 2 * r);
            const uint16_t nombre = vdmx.U16(groupe);
            if (!vdmx.Contient(groupe + 4, 6 * static_cast<qsizetype>(nombre))) return;
            for (uint16_t e = 0; e < nombre; ++e) {
                const qsizetype entree = groupe + 4 + 6 * e;
                if (vdmx.U16(entree) != FMetriques.Em) continue;
                const int16_t yMax = vdmx.I16(entree + 2);
                const int16_t yMin = vdmx.I16(entree + 4);
                if (yMax > 0 && yMin <= 0) {
                    ATm.tmAscent = yMax;
                    ATm.tmDescent = -yMin;
                }
                return;
            }
            return;
        }
    }

    // The device widths the font records for this em size, when it has them.
    void LireHdmx(const QByteArray& AOctets) {
        const TTable hdmx(AOctets);
        if (hdmx.Taille() < 8 || FNombreGlyphes == 0) return;
        const int32_t nombre = hdmx.I16(2);
        const int64_t tailleEnregistrement = hdmx.U32(4);
        if (nombre <= 0 || tailleEnregistrement < 2 + static_cast<int64_t>(FNombreGlyphes)) return;
        for (int32_t r = 0; r < nombre; ++r) {
            const int64_t debut = 8 + r * tailleEnregistrement;
            if (!hdmx.Contient(debut, 2 + FNombreGlyphes)) return;
            if (hdmx.U8(debut) != FMetriques.Em) continue;
            FLargeursHdmx.resize(FNombreGlyphes);
            for (uint32_t g = 0; g < FNombreGlyphes; ++g)
                FLargeursHdmx[g] = hdmx.U8(debut + 2 + g);
            return;
        }
    }

    // A thread's raw fonts, by measurer; destroyed at the thread's end, in that thread, before
    // Qt lets its font library go.
    static std::unordered_map<uint64_t, QRawFont>& BrutesDuFil() {
        thread_local std::unordered_map<uint64_t, QRawFont> brutes;
        return brutes;
    }
    static constexpr size_t kBrutesParFilMax = 64;
    static inline std::atomic<uint64_t> SNumeros{0};
    const uint64_t FNumero = ++SNumeros;
    QFont FPolice;
    std::unique_ptr<TTable> FHmtx;
    int32_t FUnites = 2048;
    uint32_t FNombreMetriques = 0;
    uint32_t FNombreGlyphes = 0;
    std::vector<uint8_t> FLargeursHdmx;
    TMetriquesPoliceGdi FMetriques;
    // Latin-1 and Latin Extended-A by their code, the others by a hash.
    static constexpr char32_t kCodesDirects = 0x180;
    std::array<TGlyphe, kCodesDirects> FGlyphesDirects{};
    std::unordered_map<char32_t, TGlyphe> FGlyphes;
};

using TCle = std::tuple<String, int32_t, bool, bool>;

// Process-wide on purpose: a cache of immutable font measures, any thread, under its lock.
// Bounded, since a document names its own fonts and sizes: past the bound the font unused for
// the longest lets its place go (the fonts in use keep their measures through their holders),
// so that a new font costs one font's measures, not the whole cache's.
constexpr size_t kMesureursMax = 256;
struct TMesureurRetenu {
    std::shared_ptr<TMesureur> Mesureur;
    uint64_t Usage = 0;
};
struct TCacheMesureurs {
    std::mutex Verrou;
    std::map<TCle, TMesureurRetenu> Mesureurs;
    uint64_t Generation = 0;
    uint64_t Horloge = 0;
};

TCacheMesureurs& Cache() {
    static TCacheMesureurs cache;
    return cache;
}

void LibererLeMoinsRecent(TCacheMesureurs& ACache) {
    auto ancien = ACache.Mesureurs.begin();
    for (auto it = ancien; it != ACache.Mesureurs.end(); ++it)
        if (it->second.Usage < ancien->second.Usage) ancien = it;
    if (ancien != ACache.Mesureurs.end()) ACache.Mesureurs.erase(ancien);
}

std::shared_ptr<TMesureur> Mesureur(const TPoliceGdi& APolice) {
    TCle cle{APolice.Nom, APolice.Hauteur, APolice.Gras, APolice.Italique};
    TCacheMesureurs& cache = Cache();
    std::lock_guard<std::mutex> verrou(cache.Verrou);
    // A private font added or removed may change what a family name draws.
    const uint64_t generation = plateforme::GenerationPolices();
    if (generation != cache.Generation) {
        cache.Mesureurs.clear();
        cache.Generation = generation;
    }
    auto it = cache.Mesureurs.find(cle);
    if (it != cache.Mesureurs.end()) {
        it->second.Usage = ++cache.Horloge;
        return it->second.Mesureur;
    }
    auto mesureur = std::make_shared<TMesureur>(APolice);
    if (cache.Mesureurs.size() >= kMesureursMax) LibererLeMoinsRecent(cache);
    cache.Mesureurs.emplace(std::move(cle), TMesureurRetenu{mesureur, ++cache.Horloge});
    return mesureur;
}

bool EstHaut(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool EstBas(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code at ATexte[AI], a pair of surrogates read as one; AFin gets its last unit.
char32_t CodeA(std::u16string_view ATexte, size_t AI, size_t& AFin) {
    AFin = AI;
    const char16_t c = ATexte[AI];
    if (!EstHaut(c) || AI + 1 >= ATexte.size() || !EstBas(ATexte[AI + 1])) return c;
    AFin = AI + 1;
    return 0x10000 + ((c - 0xD800) << 10) + (ATexte[AI + 1] - 0xDC00);
}

// x after each unit; tabs go to the next stop when ATabulation > 0.
std::vector<int32_t> Positions(TMesureur& AMesureur, std::u16string_view ATexte,
                               int32_t ATabulation) {
    std::vector<int32_t> positions(ATexte.size());
    std::lock_guard<std::mutex> verrou(AMesureur.Verrou);
    int32_t x = 0;
    for (size_t i = 0; i < ATexte.size(); ++i) {
        if (ATexte[i] == u'\t' && ATabulation > 0) {
            x = (x / ATabulation + 1) * ATabulation;
            positions[i] = x;
            continue;
        }
        size_t fin = i;
        x += AMesureur.Avance(CodeA(ATexte, i, fin));
        positions[i] = x;
        positions[fin] = x; // a pair's second unit ends where the pair ends
        i = fin;
    }
    return positions;
}

// A line of the layout while it is built: its text and which units carry the mnemonic.
struct TLigneBrute {
    String Texte;
    std::vector<bool> Souligne;
};

TLigneBrute SansPrefixes(std::u16string_view ATexte, uint32_t AFormat) {
    TLigneBrute ligne;
    const bool prefixes = !(AFormat & DT_NOPREFIX);
    for (size_t i = 0; i < ATexte.size(); ++i) {
        bool souligne = false;
        if (prefixes && ATexte[i] == u'&') {
            if (i + 1 >= ATexte.size()) break; // a last "&" shows nothing
            ++i;
            souligne = ATexte[i] != u'&' && !(AFormat & DT_HIDEPREFIX);
        }
        ligne.Texte.push_back(ATexte[i]);
        ligne.Souligne.push_back(souligne);
    }
    return ligne;
}

TLigneBrute Partie(const TLigneBrute& ALigne, size_t ADebut, size_t AFin) {
    TLigneBrute partie;
    partie.Texte = ALigne.Texte.substr(ADebut, AFin - ADebut);
    partie.Souligne.assign(ALigne.Souligne.begin() + static_cast<std::ptrdiff_t>(ADebut),
                           ALigne.Souligne.begin() + static_cast<std::ptrdiff_t>(AFin));
    return partie;
}

class TMiseEnPage {
public:
    TMiseEnPage(const TPoliceGdi& APolice, const TRect& ARect, uint32_t AFormat)
        : FMesureur(Mesureur(APolice)), FRect(ARect), FFormat(AFormat) {
        const TTextMetric& tm = FMesureur->Metriques().Texte;
        FTabulation = (AFormat & DT_EXPANDTABS) ? 8 * tm.tmAveCharWidth : 0;
        FHauteurLigne = tm.tmHeight + ((AFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
        FLargeurDispo = ARect.Right - ARect.Left;
    }

    TMiseEnPageTexteGdi Executer(std::u16string_view ATexte) {
        std::vector<TLigneBrute> lignes;
        const bool uneLigne = FFormat & DT_SINGLELINE;
        const bool coupure = (FFormat & DT_WORDBREAK) && !uneLigne;
        for (std::u16string_view paragraphe : Paragraphes(ATexte, uneLigne)) {
            TLigneBrute brute = SansPrefixes(paragraphe, FFormat);
            if (coupure)
                Couper(brute, lignes);
            else
                lignes.push_back(std::move(brute));
        }

        // An edit control shows no partly visible last line.
        bool coupees = false;
        if ((FFormat & DT_EDITCONTROL) && !(FFormat & DT_CALCRECT) && !uneLigne &&
            FHauteurLigne > 0) {
            const int32_t visibles = std::max(1, (FRect.Bottom - FRect.Top) / FHauteurLigne);
            if (static_cast<int32_t>(lignes.size()) > visibles) {
                lignes.resize(static_cast<size_t>(visibles));
                coupees = true;
            }
        }
        const bool finEllipse = FFormat & DT_END_ELLIPSIS;
        const bool motEllipse = FFormat & DT_WORD_ELLIPSIS;
        for (size_t i = 0; i < lignes.size(); ++i) {
            const bool derniere = i + 1 == lignes.size();
            if (derniere && coupees && finEllipse)
                Ellipse(lignes[i], true);
            else if (motEllipse || (derniere && finEllipse))
                Ellipse(lignes[i], false);
            else if (finEllipse)
                Tronquer(lignes[i]);
        }
        return Placer(lignes);
    }

private:
    static std::vector<std::u16string_view> Paragraphes(std::u16string_view ATexte,
                                                        bool AUneLigne) {
        std::vector<std::u16string_view> paragraphes;
        if (AUneLigne) {
            paragraphes.push_back(ATexte);
            return paragraphes;
        }
        size_t debut = 0;
        for (size_t i = 0; i < ATexte.size(); ++i) {
            if (ATexte[i] != u'\r' && ATexte[i] != u'\n') continue;
            paragraphes.push_back(ATexte.substr(debut, i - debut));
            if (ATexte[i] == u'\r' && i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
            debut = i + 1;
        }
        // A last line break opens no empty line.
        if (debut < ATexte.size() || paragraphes.empty())
            paragraphes.push_back(ATexte.substr(debut));
        return paragraphes;
    }

    int32_t Largeur(std::u16string_view ATexte) const {
        if (ATexte.empty()) return 0;
        return Positions(*FMesureur, ATexte, FTabulation).back();
    }

    // Greedy breaking between words; a word wider than the rectangle stays whole, or is cut
    // between characters as an edit control does.
    void Couper(const TLigneBrute& ALigne, std::vector<TLigneBrute>& ALignes) const {
        const String& t = ALigne.Texte;
        const size_t n = t.size();
        size_t debut = 0;
        bool premiere = true;
        while (premiere || debut < n) {
            premiere = false;
            const std::vector<int32_t> pos =
                Positions(*FMesureur, std::u16string_view(t).substr(debut), FTabulation);
            auto largeurJusqua = [&](size_t fin) {
                return fin == debut ? 0 : pos[fin - debut - 1];
            };
            size_t fin = SIZE_MAX;
            size_t k = debut;
            size_t suivant = n;
            while (true) {
                size_t s = k;
                while (s < n && t[s] == u' ')
                    ++s;
                if (s >= n) break;
                size_t e = s;
                while (e < n && t[e] != u' ')
                    ++e;
                if (largeurJusqua(e) <= FLargeurDispo) {
                    fin = e;
                    k = e;
                    continue;
                }
                if (fin == SIZE_MAX) {
                    if (FFormat & DT_EDITCONTROL) {
                        // At least one character, never half of a pair.
                        size_t m = (s + 1 < e && EstBas(t[s + 1])) ? s + 2 : s + 1;
                        for (size_t j = e; j > m; --j) {
                            if (j < n && EstBas(t[j])) continue;
                            if (largeurJusqua(j) <= FLargeurDispo) {
                                m = j;
                                break;
                            }
                        }
                        fin = m;
                        suivant = m;
                    } else {
                        fin = e;
                    }
                }
                break;
            }
            if (fin == SIZE_MAX) {
                ALignes.push_back(Partie(ALigne, debut, n)); // only spaces left
                return;
            }
            if (suivant != fin) {
                // The spaces where the line breaks belong to neither line.
                suivant = fin;
                while (suivant < n && t[suivant] == u' ')
                    ++suivant;
            }
            ALignes.push_back(Partie(ALigne, debut, fin));
            debut = suivant;
        }
    }

    // Cuts the end so that the line fits, without ellipsis.
    void Tronquer(TLigneBrute& ALigne) const {
        if (Largeur(ALigne.Texte) <= FLargeurDispo) return;
        const std::vector<int32_t> pos = Positions(*FMesureur, ALigne.Texte, FTabulation);
        size_t m = 0;
        while (m < pos.size() && pos[m] <= FLargeurDispo)
            ++m;
        if (m > 0 && m < ALigne.Texte.size() && EstBas(ALigne.Texte[m])) --m;
        ALigne = Partie(ALigne, 0, m);
    }

    // Replaces the end by "..." so that the whole fits (the dots alone when nothing does).
    void Ellipse(TLigneBrute& ALigne, bool AToujours) const {
        if (!AToujours && Largeur(ALigne.Texte) <= FLargeurDispo) return;
        const int32_t points = Largeur(u"...");
        const std::vector<int32_t> pos = Positions(*FMesureur, ALigne.Texte, FTabulation);
        size_t m = 0;
        while (m < pos.size() && pos[m] + points <= FLargeurDispo)
            ++m;
        if (m > 0 && m < ALigne.Texte.size() && EstBas(ALigne.Texte[m])) --m;
        ALigne = Partie(ALigne, 0, m);
        ALigne.Texte += u"...";
        ALigne.Souligne.insert(ALigne.Souligne.end(), 3, false);
    }

    TMiseEnPageTexteGdi Placer(const std::vector<TLigneBrute>& ALignes) const {
        TMiseEnPageTexteGdi resultat;
        resultat.HauteurLigne = FHauteurLigne;
        const TMetriquesPoliceGdi& m = FMesureur->Metriques();
        const bool uneLigne = FFormat & DT_SINGLELINE;
        int32_t y = FRect.Top;
        if (uneLigne && (FFormat & DT_BOTTOM))
            y = FRect.Bottom - FHauteurLigne;
        else if (uneLigne && (FFormat & DT_VCENTER))
            y = FRect.Top + (FRect.Bottom - FRect.Top - FHauteurLigne) / 2;
        if (FFormat & DT_CALCRECT) y = FRect.Top;
        const int32_t premierY = y;
        int32_t largeurMax = 0;
        for (const TLigneBrute& brute : ALignes) {
            TLigneTexteGdi ligne;
            ligne.Texte = brute.Texte;
            const std::vector<int32_t> pos = Positions(*FMesureur, brute.Texte, FTabulation);
            ligne.Largeur = pos.empty() ? 0 : pos.back();
            largeurMax = std::max(largeurMax, ligne.Largeur);
            if (FFormat & DT_CALCRECT)
                ligne.X = FRect.Left;
            else if (FFormat & DT_CENTER)
                ligne.X = (FRect.Left + FRect.Right - ligne.Largeur) / 2;
            else if (FFormat & DT_RIGHT)
                ligne.X = FRect.Right - ligne.Largeur;
            else
                ligne.X = FRect.Left;
            ligne.Y = y;
            size_t debut = 0;
            for (size_t i = 0; i <= brute.Texte.size(); ++i) {
                if (i < brute.Texte.size() && !(brute.Texte[i] == u'\t' && FTabulation > 0))
                    continue;
                if (i > debut)
                    ligne.Morceaux.push_back({ligne.X + (debut == 0 ? 0 : pos[debut - 1]),
                                              brute.Texte.substr(debut, i - debut)});
                debut = i + 1;
            }
            const int32_t ligneDeBase = y + m.Texte.tmAscent;
            for (size_t i = 0; i < brute.Souligne.size(); ++i) {
                if (!brute.Souligne[i]) continue;
                const int32_t x0 = ligne.X + (i == 0 ? 0 : pos[i - 1]);
                size_t j = i;
                if (EstHaut(brute.Texte[i]) && i + 1 < brute.Texte.size()) ++j;
                const int32_t x1 = ligne.X + pos[j];
                const int32_t haut = ligneDeBase + m.PositionSoulignement;
                ligne.Soulignements.push_back({x0, haut, x1, haut + m.EpaisseurSoulignement});
            }
            resultat.Lignes.push_back(std::move(ligne));
            y += FHauteurLigne;
        }
        const int32_t hauteur = static_cast<int32_t>(ALignes.size()) * FHauteurLigne;
        resultat.Rectangle = FRect;
        if (FFormat & DT_CALCRECT) {
            resultat.Rectangle.Right = FRect.Left + largeurMax;
            resultat.Rectangle.Bottom = FRect.Top + hauteur;
            resultat.Hauteur = hauteur;
        } else if (uneLigne && (FFormat & (DT_VCENTER | DT_BOTTOM))) {
            resultat.Hauteur = premierY + FHauteurLigne - FRect.Top;
        } else {
            resultat.Hauteur = hauteur;
        }
        resultat.Decoupe = !(FFormat & (DT_NOCLIP | DT_CALCRECT));
        return resultat;
    }

    std::shared_ptr<TMesureur> FMesureur;
    TRect FRect;
    uint32_t FFormat;
    int32_t FTabulation = 0;
    int32_t FHauteurLigne = 0;
    int32_t FLargeurDispo = 0;
};

// A text the general layout would leave as one line, whole: no paragraph break, no line
// breaking, no tab stop, no prefix, no external leading.
bool LigneSimple(std::u16string_view ATexte, uint32_t AFormat) {
    if (AFormat & (DT_EXTERNALLEADING | DT_WORDBREAK)) return false;
    const bool sauts = !(AFormat & DT_SINGLELINE);
    const bool tabulations = AFormat & DT_EXPANDTABS;
    const bool prefixes = !(AFormat & DT_NOPREFIX);
    for (const char16_t c : ATexte) {
        if (c == u'&' && prefixes) return false;
        if (c == u'\t' && tabulations) return false;
        if ((c == u'\r' || c == u'\n') && sauts) return false;
    }
    return true;
}

// The one line of a simple text placed and drawn as the general layout does, without
// building it: most calls are single words. Gives false where an ellipsis would cut it.
bool DessinerLigneSimple(TSurfaceTexteGdi& ASurface, std::u16string_view ATexte, TRect& ARect,
                         uint32_t AFormat, int32_t& AHauteur) {
    const TSize etendue = ASurface.EtendueLigne(ATexte);
    const int32_t largeur = etendue.cx;
    const int32_t hauteurLigne = etendue.cy;
    if ((AFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && largeur > ARect.Right - ARect.Left)
        return false;
    if (AFormat & DT_CALCRECT) {
        ARect.Right = ARect.Left + largeur;
        ARect.Bottom = ARect.Top + hauteurLigne;
        AHauteur = hauteurLigne;
        return true;
    }
    const bool uneLigne = AFormat & DT_SINGLELINE;
    int32_t y = ARect.Top;
    if (uneLigne && (AFormat & DT_BOTTOM))
        y = ARect.Bottom - hauteurLigne;
    else if (uneLigne && (AFormat & DT_VCENTER))
        y = ARect.Top + (ARect.Bottom - ARect.Top - hauteurLigne) / 2;
    int32_t x = ARect.Left;
    if (AFormat & DT_CENTER)
        x = (ARect.Left + ARect.Right - largeur) / 2;
    else if (AFormat & DT_RIGHT)
        x = ARect.Right - largeur;
    AHauteur = uneLigne && (AFormat & (DT_VCENTER | DT_BOTTOM)) ? y + hauteurLigne - ARect.Top
                                                                : hauteurLigne;
    if (!ATexte.empty())
        ASurface.DessinerMorceauTexte(x, y, ATexte, (AFormat & DT_NOCLIP) ? nullptr : &ARect);
    return true;
}

} // namespace

TSize TSurfaceTexteGdi::EtendueLigne(std::u16string_view ATexte) {
    const TPoliceGdi police = PoliceTexte();
    return {TexteGdi::LargeurTexte(police, ATexte), TexteGdi::MetriquesTexte(police).tmHeight};
}

namespace TexteGdi {

size_t NombreMesuresRetenues() {
    TCacheMesureurs& cache = Cache();
    std::lock_guard<std::mutex> verrou(cache.Verrou);
    return cache.Mesureurs.size();
}

TMetriquesPoliceGdi Metriques(const TPoliceGdi& APolice) {
    return Mesureur(APolice)->Metriques();
}

TTextMetric MetriquesTexte(const TPoliceGdi& APolice) {
    return Metriques(APolice).Texte;
}

int32_t LargeurTexte(const TPoliceGdi& APolice, std::u16string_view ATexte) {
    if (ATexte.empty()) return 0;
    return Positions(*Mesureur(APolice), ATexte, 0).back();
}

std::vector<int32_t> PositionsTexte(const TPoliceGdi& APolice, std::u16string_view ATexte) {
    return Positions(*Mesureur(APolice), ATexte, 0);
}

TMiseEnPageTexteGdi MettreEnPage(const TPoliceGdi& APolice, std::u16string_view ATexte,
                                 const TRect& ARect, uint32_t AFormat) {
    return TMiseEnPage(APolice, ARect, AFormat).Executer(ATexte);
}

int32_t DrawText(TSurfaceTexteGdi& ASurface, std::u16string_view ATexte, TRect& ARect,
                 uint32_t AFormat) {
    int32_t hauteur = 0;
    if (LigneSimple(ATexte, AFormat) &&
        DessinerLigneSimple(ASurface, ATexte, ARect, AFormat, hauteur))
        return hauteur;
    const TMiseEnPageTexteGdi page = MettreEnPage(ASurface.PoliceTexte(), ATexte, ARect, AFormat);
    if (AFormat & DT_CALCRECT) {
        ARect = page.Rectangle;
        return page.Hauteur;
    }
    const TRect* decoupe = page.Decoupe ? &ARect : nullptr;
    for (const TLigneTexteGdi& ligne : page.Lignes) {
        for (const TMorceauTexteGdi& morceau : ligne.Morceaux)
            ASurface.DessinerMorceauTexte(morceau.X, ligne.Y, morceau.Texte, decoupe);
        for (const TRect& trait : ligne.Soulignements)
            ASurface.RemplirSoulignement(trait, decoupe);
    }
    return page.Hauteur;
}

int32_t DrawText(TSurfaceTexteGdi& ASurface, String& ATexte, TRect& ARect, uint32_t AFormat) {
    if (!(AFormat & DT_MODIFYSTRING) || !(AFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)))
        return DrawText(ASurface, std::u16string_view(ATexte), ARect, AFormat);
    const TMiseEnPageTexteGdi page = MettreEnPage(ASurface.PoliceTexte(), ATexte, ARect, AFormat);
    const int32_t hauteur = DrawText(ASurface, std::u16string_view(ATexte), ARect, AFormat);
    String montre;
    for (size_t i = 0; i < page.Lignes.size(); ++i) {
        if (i > 0) montre += u"\r\n";
        montre += page.Lignes[i].Texte;
    }
    ATexte = montre;
    return hauteur;
}

struct TPoliceResolue::TDonnees {
    std::shared_ptr<TMesureur> Mesureur;
    uint64_t Generation = 0;
    bool Souligne = false;
    bool Barre = false;
    // The line placed last; the run shares the lists, let go before they are filled again.
    // A text is often measured, then drawn: placed again only when it changed.
    String Texte;
    QList<quint32> Glyphes;
    QList<QPointF> Positions;
    int32_t Largeur = 0;
    // Given this thread's raw font at each drawing.
    mutable QGlyphRun Suite;
};

TPoliceResolue::TPoliceResolue(const TPoliceGdi& APolice) : FDonnees(std::make_unique<TDonnees>()) {
    TDonnees& d = *FDonnees;
    // Read first: a font added while the measurer is made leaves this one out of date.
    d.Generation = plateforme::GenerationPolices();
    d.Mesureur = Mesureur(APolice);
    d.Souligne = APolice.Souligne;
    d.Barre = APolice.Barre;
}

TPoliceResolue::~TPoliceResolue() = default;

const TMetriquesPoliceGdi& TPoliceResolue::Metriques() const {
    return FDonnees->Mesureur->Metriques();
}

bool TPoliceResolue::Perimee() const {
    return plateforme::GenerationPolices() != FDonnees->Generation;
}

int32_t TPoliceResolue::Placer(std::u16string_view ATexte) {
    TDonnees& d = *FDonnees;
    if (std::u16string_view(d.Texte) == ATexte) return d.Largeur;
    d.Texte.clear(); // until this line is placed
    d.Largeur = 0;
    d.Suite.setGlyphIndexes({});
    d.Suite.setPositions({});
    // At most one glyph per unit, written in place, the lists cut to the glyphs after.
    d.Glyphes.resize(static_cast<qsizetype>(ATexte.size()));
    d.Positions.resize(static_cast<qsizetype>(ATexte.size()));
    quint32* glyphes = d.Glyphes.data();
    QPointF* positions = d.Positions.data();
    const qreal ligneDeBase = d.Mesureur->Metriques().Texte.tmAscent;
    int32_t x = 0;
    qsizetype n = 0;
    {
        std::lock_guard<std::mutex> verrou(d.Mesureur->Verrou);
        for (size_t i = 0; i < ATexte.size(); ++i, ++n) {
            size_t fin = i;
            const TGlyphe& g = d.Mesureur->GlyphePour(CodeA(ATexte, i, fin));
            glyphes[n] = g.Index;
            positions[n] = QPointF(x, ligneDeBase);
            x += g.Avance;
            i = fin;
        }
    }
    d.Glyphes.resize(n);
    d.Positions.resize(n);
    d.Largeur = x;
    d.Suite.setGlyphIndexes(d.Glyphes);
    d.Suite.setPositions(d.Positions);
    d.Texte.assign(ATexte);
    return x;
}

void TPoliceResolue::Dessiner(QPainter& APeintre, int32_t AX, int32_t AY) const {
    const TDonnees& d = *FDonnees;
    if (d.Glyphes.isEmpty()) return;
    {
        // This thread's raw font; the measurer's lock still keeps one run at a time on it.
        std::lock_guard<std::mutex> verrou(d.Mesureur->Verrou);
        d.Suite.setRawFont(d.Mesureur->BrutePourCeFil());
        APeintre.drawGlyphRun(QPointF(AX, AY), d.Suite);
        // Not kept: this line may be drawn later by a thread that outlives this one.
        d.Suite.setRawFont(QRawFont());
    }
    if (!d.Souligne && !d.Barre) return;
    const TMetriquesPoliceGdi& m = Metriques();
    const int32_t ligneDeBase = AY + m.Texte.tmAscent;
    const QColor couleur = APeintre.pen().color();
    if (d.Souligne)
        APeintre.fillRect(AX, ligneDeBase + m.PositionSoulignement, d.Largeur,
                          m.EpaisseurSoulignement, couleur);
    if (d.Barre)
        APeintre.fillRect(AX, ligneDeBase - m.PositionBarre, d.Largeur, m.EpaisseurBarre, couleur);
}

void DessinerTexteQt(QPainter& APeintre, const TPoliceGdi& APolice, int32_t AX, int32_t AY,
                     std::u16string_view ATexte) {
    TPoliceResolue police(APolice);
    police.Placer(ATexte);
    police.Dessiner(APeintre, AX, AY);
}

} // namespace TexteGdi
