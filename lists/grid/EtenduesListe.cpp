#include "lists/grid/EtenduesListe.h"

#include <algorithm>
#include <bit>
#include <utility>

TEtenduesListe::TEtenduesListe(TLecteurNombre ANombre, TLecteurTaille ATaille)
    : FLecteurNombre(std::move(ANombre)), FLecteurTaille(std::move(ATaille)) {}

int32_t TEtenduesListe::TailleLue(int32_t AIndex) const {
    return std::max(0, FLecteurTaille(AIndex));
}

// Sizes that change under an unchanged count go unnoticed here, so whoever changes them has to
// call TailleChangee or Invalider.
void TEtenduesListe::Valider() {
    // A count that moved behind the owner's back is caught here.
    if (!FValide || FLecteurNombre() != FNombre) Construire();
}

TEtenduesListe::TNoeud TEtenduesListe::Bloc(int32_t ABloc) {
    TNoeud n;
    // The last block may be short: with 130 entries, block 2 reads entries 128 and 129 only.
    const int32_t fin = std::min(FNombre, (ABloc + 1) * kTailleBloc);
    for (int32_t i = ABloc * kTailleBloc; i < fin; ++i) {
        const int32_t t = TailleLue(i);
        n.Taille += t;
        if (t > 0) ++n.Affichees;
    }
    return n;
}

void TEtenduesListe::Construire() {
    FNombre = std::max(0, FLecteurNombre());
    FBlocs = (FNombre + kTailleBloc - 1) / kTailleBloc;
    FArbre.assign(size_t(FBlocs) + 1, TNoeud{});
    for (int32_t b = 0; b < FBlocs; ++b) {
        const TNoeud n = Bloc(b);
        FArbre[size_t(b) + 1].Taille += n.Taille;
        FArbre[size_t(b) + 1].Affichees += n.Affichees;
    }
    // Linear build: each node hands its sum to its parent.
    for (int32_t k = 1; k <= FBlocs; ++k) {
        // k & -k is the lowest set bit of k, so node 6 hands its sum to node 8. Going up in k
        // matters: a node has received its children's sums before it passes its own on.
        const int32_t parent = k + (k & -k);
        if (parent <= FBlocs) {
            FArbre[size_t(parent)].Taille += FArbre[size_t(k)].Taille;
            FArbre[size_t(parent)].Affichees += FArbre[size_t(k)].Affichees;
        }
    }
    FValide = true;
    ++FConstructions;
}

void TEtenduesListe::TailleChangee(int32_t AIndex) {
    if (!FValide) return;
    // With another count the blocks may no longer match the tree, so it is dropped and the next
    // query rebuilds it.
    if (FLecteurNombre() != FNombre) {
        FValide = false;
        return;
    }
    if (AIndex < 0 || AIndex >= FNombre) return;
    const int32_t b = AIndex / kTailleBloc;
    // The old value is not kept: the block's sum is read again and the difference applied.
    const TNoeud nouveau = Bloc(b);
    TNoeud ancien;
    {
        // The block's old sum: prefix through it minus prefix before it.
        int64_t taille = 0;
        int32_t affichees = 0;
        // For block 4 the first walk adds nodes 5 and 4 and the second takes node 4 away, which
        // leaves that one block.
        for (int32_t k = b + 1; k > 0; k -= k & -k) {
            taille += FArbre[size_t(k)].Taille;
            affichees += FArbre[size_t(k)].Affichees;
        }
        for (int32_t k = b; k > 0; k -= k & -k) {
            taille -= FArbre[size_t(k)].Taille;
            affichees -= FArbre[size_t(k)].Affichees;
        }
        ancien.Taille = taille;
        ancien.Affichees = affichees;
    }
    const int64_t dTaille = nouveau.Taille - ancien.Taille;
    const int32_t dAffichees = nouveau.Affichees - ancien.Affichees;
    if (dTaille == 0 && dAffichees == 0) return;
    // Adding the lowest set bit climbs through the nodes that cover the block: with 8 blocks,
    // block 4 updates nodes 5, 6 and 8.
    for (int32_t k = b + 1; k <= FBlocs; k += k & -k) {
        FArbre[size_t(k)].Taille += dTaille;
        FArbre[size_t(k)].Affichees += dAffichees;
    }
}

int32_t TEtenduesListe::Nombre() {
    Valider();
    return FNombre;
}

int32_t TEtenduesListe::Taille(int32_t AIndex) {
    Valider();
    return AIndex >= 0 && AIndex < FNombre ? TailleLue(AIndex) : 0;
}

int64_t TEtenduesListe::EntreesNoeud(int32_t ANoeud) const {
    // The last node may cover a short block: with 350 entries, node 6 starts at entry 256 and
    // holds 94 entries, not 128.
    const int64_t fin = std::min<int64_t>(int64_t(ANoeud) * kTailleBloc, FNombre);
    const int64_t debut = int64_t(ANoeud - (ANoeud & -ANoeud)) * kTailleBloc;
    return fin - debut;
}

// Sizes and shown counts are stored apart from the line width, so one tree serves every TPas
// without a rebuild.
int64_t TEtenduesListe::Valeur(const TNoeud& ANoeud, int64_t AEntrees, const TPas& APas) const {
    const int64_t lignes = APas.VidesComptent ? AEntrees : ANoeud.Affichees;
    return int64_t(APas.PoidsTaille) * ANoeud.Taille + int64_t(APas.Ligne) * lignes;
}

// Does not validate: callers do it first. A prefix of 150 entries takes node 2 for entries 0 to
// 127, then reads 128 to 149 one by one.
int64_t TEtenduesListe::SommePrefixe(int32_t AFin, const TPas& APas) {
    const int32_t fin = std::clamp(AFin, 0, FNombre);
    const int32_t b = fin / kTailleBloc;
    int64_t somme = 0;
    for (int32_t k = b; k > 0; k -= k & -k)
        somme += Valeur(FArbre[size_t(k)], EntreesNoeud(k), APas);
    for (int32_t i = b * kTailleBloc; i < fin; ++i) {
        const int32_t t = TailleLue(i);
        somme += int64_t(APas.PoidsTaille) * t + (t > 0 || APas.VidesComptent ? APas.Ligne : 0);
    }
    return somme;
}

int64_t TEtenduesListe::Somme(int32_t ADebut, int32_t AFin, const TPas& APas) {
    Valider();
    const int32_t debut = std::clamp(ADebut, 0, FNombre);
    const int32_t fin = std::clamp(AFin, 0, FNombre);
    if (fin <= debut) return 0;
    // A short range is read directly; a long one from the tree.
    if (fin - debut <= kTailleBloc) {
        int64_t somme = 0;
        for (int32_t i = debut; i < fin; ++i) {
            const int32_t t = TailleLue(i);
            somme += int64_t(APas.PoidsTaille) * t + (t > 0 || APas.VidesComptent ? APas.Ligne : 0);
        }
        return somme;
    }
    return SommePrefixe(fin, APas) - SommePrefixe(debut, APas);
}

// With sizes of 20 and a line of 1 the sums run 21, 42, 63, so a value of 50 gives 3. A value of 0
// or less is already reached by the empty sum.
int32_t TEtenduesListe::PremierAtteignant(int64_t AValeur, const TPas& APas) {
    Valider();
    if (AValeur <= 0) return 0;
    // The whole blocks whose sum stays below the value, by the tree's descent (the steps are
    // never negative, so the running sum only grows).
    int32_t pos = 0;
    int64_t cumul = 0;
    for (int32_t pas = FBlocs > 0 ? int32_t(std::bit_floor(uint32_t(FBlocs))) : 0; pas > 0;
         pas >>= 1) {
        const int32_t k = pos + pas;
        if (k > FBlocs) continue;
        const int64_t v = Valeur(FArbre[size_t(k)], EntreesNoeud(k), APas);
        // The comparison is strict: a block that lands exactly on the value is not skipped, since
        // the smallest index may lie inside it.
        if (cumul + v < AValeur) {
            pos = k;
            cumul += v;
        }
    }
    // pos is now the number of whole blocks passed. When it equals FBlocs the loop has nothing to
    // read and the result is count + 1.
    const int32_t fin = std::min(FNombre, (pos + 1) * kTailleBloc);
    for (int32_t i = pos * kTailleBloc; i < fin; ++i) {
        const int32_t t = TailleLue(i);
        cumul += int64_t(APas.PoidsTaille) * t + (t > 0 || APas.VidesComptent ? APas.Ligne : 0);
        if (cumul >= AValeur) return i + 1;
    }
    return FNombre + 1;
}

int32_t TEtenduesListe::AfficheeSuivante(int32_t AIndex) {
    Valider();
    const int32_t debut = std::max(0, AIndex);
    if (debut >= FNombre) return FNombre;
    // The entry that brings the count of shown entries one above what precedes AIndex.
    const TPas compte{1, false, 0};
    // With sizes 0, 0, 20 and AIndex 0, nothing precedes, the target is 1, the search gives m = 3
    // and the result is entry 2.
    const int32_t m = PremierAtteignant(SommePrefixe(debut, compte) + 1, compte);
    return m > FNombre ? FNombre : m - 1;
}

int32_t TEtenduesListe::AfficheePrecedente(int32_t AIndex) {
    Valider();
    const int32_t fin = std::min(AIndex, FNombre);
    if (fin <= 0) return -1;
    const TPas compte{1, false, 0};
    const int64_t avant = SommePrefixe(fin, compte);
    if (avant == 0) return -1;
    // The entry that brings the count to what precedes AIndex.
    return PremierAtteignant(avant, compte) - 1;
}
