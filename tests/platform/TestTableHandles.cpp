#include "platform/rtl/TableHandles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

using namespace plateforme;

namespace {

struct TObjet {
    explicit TObjet(int AValeur) : Valeur(AValeur) {}
    int Valeur;
};

// The second object is built where the first one was, so that a check by address could not
// tell them apart.
TEST(TableHandles, HandleLibereRefuseQuandSaPlaceResert) {
    TTableHandles table;
    alignas(TObjet) unsigned char place[sizeof(TObjet)];
    const auto enPlace = [&](int AValeur) {
        return std::shared_ptr<void>(new (place) TObjet(AValeur),
                                     [](void* AObjet) { static_cast<TObjet*>(AObjet)->~TObjet(); });
    };
    const uint64_t ancien = table.Ajouter(GenreHandle::CleCng, enPlace(1));
    ASSERT_NE(0u, ancien);
    EXPECT_EQ(place, table.Trouver(ancien, GenreHandle::CleCng).get());
    ASSERT_NE(nullptr, table.Retirer(ancien, GenreHandle::CleCng));

    const uint64_t nouveau = table.Ajouter(GenreHandle::CleCng, enPlace(2));
    ASSERT_NE(0u, nouveau);
    EXPECT_NE(ancien, nouveau);
    // Same slot (the most recently freed one serves first), same address, new generation.
    EXPECT_EQ(ancien & 0xFFFFFFFFFull, nouveau & 0xFFFFFFFFFull);
    EXPECT_EQ(nullptr, table.Trouver(ancien, GenreHandle::CleCng));
    EXPECT_FALSE(table.Contient(ancien, GenreHandle::CleCng));
    EXPECT_EQ(nullptr, table.Retirer(ancien, GenreHandle::CleCng));
    const auto objet = table.Trouver(nouveau, GenreHandle::CleCng);
    ASSERT_EQ(place, objet.get());
    EXPECT_EQ(2, static_cast<TObjet*>(objet.get())->Valeur);
    EXPECT_EQ(1u, table.Nombre(GenreHandle::CleCng));
}

TEST(TableHandles, ValeursQuiNeSontPasUnHandleDuGenreRefusees) {
    TTableHandles table;
    const auto objet = std::make_shared<TObjet>(1);
    const uint64_t h = table.Ajouter(GenreHandle::Fenetre, objet);
    // What the other platform values rely on: no CNG pseudo-handle, no descriptor number.
    EXPECT_EQ(0u, h & 0xF);
    EXPECT_GE(h, uint64_t{1} << 36);
    EXPECT_NE(UINT64_MAX, h);

    struct TCas {
        const char* Nom;
        uint64_t Valeur;
        GenreHandle Genre;
    };
    const TCas cas[] = {
        {"another kind", h, GenreHandle::PortCompletion},
        {"zero", 0, GenreHandle::Fenetre},
        {"minus one", UINT64_MAX, GenreHandle::Fenetre},
        {"the object's address", reinterpret_cast<uintptr_t>(objet.get()), GenreHandle::Fenetre},
        {"a pseudo-handle", 0x21, GenreHandle::Fenetre},
        {"low bits set", h | 1, GenreHandle::Fenetre},
        {"next generation", h + (uint64_t{1} << 36), GenreHandle::Fenetre},
        {"next slot", h + (uint64_t{1} << 12), GenreHandle::Fenetre},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(nullptr, table.Trouver(c.Valeur, c.Genre));
        EXPECT_EQ(nullptr, table.Retirer(c.Valeur, c.Genre));
    }
    // None of these closed it.
    EXPECT_EQ(objet, table.Trouver(h, GenreHandle::Fenetre));
}

// A slot whose generations are spent retires: its handles are never given again.
TEST(TableHandles, EmplacementUseRetire) {
    TTableHandles table(2);
    std::set<uint64_t> donnes;
    for (int i = 0; i < 5; ++i) {
        const uint64_t h = table.Ajouter(GenreHandle::HachageCng, std::make_shared<TObjet>(i));
        ASSERT_NE(0u, h);
        EXPECT_TRUE(donnes.insert(h).second) << "value given twice";
        ASSERT_NE(nullptr, table.Retirer(h, GenreHandle::HachageCng));
    }
    const uint64_t vivant = table.Ajouter(GenreHandle::HachageCng, std::make_shared<TObjet>(9));
    for (uint64_t h : donnes) {
        EXPECT_NE(vivant, h);
        EXPECT_FALSE(table.Contient(h, GenreHandle::HachageCng));
    }
}

// Objects go outside the table's lock: one whose destruction uses the table does not
// deadlock it.
TEST(TableHandles, ObjetDetruitHorsDuVerrou) {
    TTableHandles table;
    struct TRappel {
        TRappel(TTableHandles& ATable, size_t& ASortie) : Table(ATable), Sortie(ASortie) {}
        ~TRappel() { Sortie = Table.Nombre(GenreHandle::CleNCrypt); }
        TTableHandles& Table;
        size_t& Sortie;
    };
    size_t vus = 99;
    const uint64_t h = table.Ajouter(GenreHandle::CleNCrypt, std::make_shared<TRappel>(table, vus));
    table.Retirer(h, GenreHandle::CleNCrypt);
    EXPECT_EQ(0u, vus);
}

// Threads create, look up and close handles while others look up the handles they publish:
// a lookup gives the object of its handle or nothing, and an object being used outlives a
// close racing that use (the sanitizers see any late access). Each thread keeps a few dozen
// handles open, so that the table grows while it is read without its lock.
TEST(TableHandles, CreationsFermeturesEtRecherchesConcurrentes) {
    TTableHandles table;
    constexpr GenreHandle kGenre = GenreHandle::SignatureXml;
    struct TSuivi {
        std::atomic<uint64_t> Handle{0};
        std::atomic<int>* Vivants;
        explicit TSuivi(std::atomic<int>* AVivants) : Vivants(AVivants) { ++*Vivants; }
        ~TSuivi() { --*Vivants; }
    };
    constexpr int kThreads = 6;
    constexpr int kTours = 4000;
    constexpr size_t kOuverts = 40;
    std::atomic<int> vivants{0};
    std::atomic<int> erreurs{0};
    std::atomic<uint64_t> publies[kThreads] = {};
    // Every close runs under it, so that the lookups without reference may run under it too.
    std::mutex fermetures;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::deque<uint64_t> ouverts;
            for (int i = 0; i < kTours; ++i) {
                auto objet = std::make_shared<TSuivi>(&vivants);
                const uint64_t h = table.Ajouter(kGenre, objet);
                objet->Handle = h;
                publies[t] = h;
                objet.reset();
                ouverts.push_back(h);
                // Someone else's handle, maybe being closed right now.
                const uint64_t autre = publies[(t + 1 + i) % kThreads].load();
                if (const auto vu = std::static_pointer_cast<TSuivi>(table.Trouver(autre, kGenre)))
                    if (vu->Handle.load() != autre) ++erreurs;
                table.Contient(autre, kGenre);
                {
                    std::lock_guard verrou(fermetures);
                    if (const auto* brut = static_cast<TSuivi*>(table.TrouverBrut(autre, kGenre)))
                        if (brut->Handle.load() != autre) ++erreurs;
                }
                if (ouverts.size() <= kOuverts) continue;
                // The oldest one goes, held across its close.
                const uint64_t vieux = ouverts.front();
                ouverts.pop_front();
                const auto tenu = std::static_pointer_cast<TSuivi>(table.Trouver(vieux, kGenre));
                {
                    std::lock_guard verrou(fermetures);
                    if (!table.Retirer(vieux, kGenre)) ++erreurs;
                }
                if (!tenu || tenu->Handle.load() != vieux) ++erreurs;
                if (table.Contient(vieux, kGenre)) ++erreurs;
            }
            std::lock_guard verrou(fermetures);
            for (uint64_t h : ouverts)
                if (!table.Retirer(h, kGenre)) ++erreurs;
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, erreurs.load());
    EXPECT_EQ(0u, table.Nombre(kGenre));
    EXPECT_EQ(0, vivants.load());
    for (const auto& h : publies)
        EXPECT_FALSE(table.Contient(h.load(), kGenre));
}

} // namespace
