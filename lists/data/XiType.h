#pragma once
// Articles of the Xi tables: a header (transaction stamp, number) followed by
// the record, at a fixed distance, so that a record pointer and its article convert into
// each other. The record type is described once per type by TArticle<T>.

#include "foundation/containers/AllocateurObjets.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Header of every article; the record follows at TDescriptionContenuXi::OffsetContenu. It is
// paid once per article: a backup copy's link to the live article it saves is kept beside
// it by the transaction level, not here.
struct TArticleXi_ {
    // Transactions' mark (-1 once the object is released).
    int32_t Stamp = 0;
    Cardinal Numero = 0;
};

// What a table knows of its record type.
struct TDescriptionContenuXi {
    PTypeInfo TypeInfo = nullptr;
    bool Finalisation = false;
    // Always false: the allocators finalise the record, nothing more.
    bool DestructeurNecessaire = false;
    size_t OffsetContenu = 0;
    size_t TailleContenu = 0;
    void (*Copier)(const void* ASource, void* ADestination) = nullptr;
    // Back to the initial record (all zero, empty), releasing what it held.
    void (*Initialiser)(void* AContenu) = nullptr;
    // A record in its initial state on raw memory, and its end.
    void (*Construire)(void* AContenu) = nullptr;
    void (*Detruire)(void* AContenu) = nullptr;
    // The whole article (header and record) for the block allocators.
    TDescripteurObjetsBruts Article;
};

template <class T>
struct TArticle {
    static_assert(alignof(T) <= 8, "the block allocators align on 8 bytes");
    static constexpr size_t Offset =
        (sizeof(TArticleXi_) + alignof(T) - 1) & ~(alignof(T) - size_t(1));

    static T* Contenu(TArticleXi_* AArticle) {
        return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(AArticle) + Offset));
    }

    static const TDescriptionContenuXi& Description() {
        static const TDescriptionContenuXi d = [] {
            TDescriptionContenuXi r;
            r.TypeInfo = ::TypeInfo<T>();
            r.Finalisation = !std::is_trivially_destructible_v<T>;
            r.OffsetContenu = Offset;
            r.TailleContenu = sizeof(T);
            if constexpr (std::is_trivially_copyable_v<T>)
                r.Copier = [](const void* s, void* d) {
                    if (s != d) std::memcpy(d, s, sizeof(T));
                };
            else
                r.Copier = [](const void* s, void* d) {
                    *static_cast<T*>(d) = *static_cast<const T*>(s);
                };
            r.Initialiser = [](void* c) { *static_cast<T*>(c) = T{}; };
            r.Construire = [](void* c) { ::new (c) T{}; };
            r.Detruire = [](void* c) { static_cast<T*>(c)->~T(); };
            r.Article.TailleInstance = Offset + sizeof(T);
            r.Article.ChampsGeres = r.Finalisation;
            r.Article.Construire = [](void* p) {
                ::new (p) TArticleXi_();
                ::new (static_cast<char*>(p) + Offset) T{};
            };
            r.Article.Detruire = [](void* p) {
                Contenu(static_cast<TArticleXi_*>(p))->~T();
                static_cast<TArticleXi_*>(p)->Stamp = -1;
            };
            r.Article.Finaliser = r.Article.Detruire;
            return r;
        }();
        return d;
    }
};
