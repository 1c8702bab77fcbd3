/*
 * Elements live in raw storage behind a small header, so every method that adds one builds it with
 * placement new and only then raises Taille: if a constructor throws, the count still matches what
 * was built. Growth takes three steps: NouveauBloc allocates, Deplacer moves the elements over,
 * and Remplacer frees the old block and installs the new one. Any call that grows the block
 * invalidates iterators, pointers and references. A null FBloc means no element and no capacity,
 * so code that reads the header tests the pointer first or requires a non-empty vector.
 */
#pragma once
// A vector held in one pointer, null until the first element: the length and the capacity
// sit in the heap block, before the elements. For the members of objects made by the million
// (a document's nodes), most of which never hold an element, where std::vector's three
// pointers would be most of what is stored. The interface is std::vector's, less its
// allocator; elements must move without throwing (they are moved when the block grows).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace plateforme {

template <class T>
class TVecteurCompact {
    // Deplacer is noexcept and destroys the old elements as it goes: a move that threw halfway
    // would end the program.
    static_assert(std::is_nothrow_move_constructible_v<T>,
                  "elements are moved when the block grows");
    // Plain operator new aligns the block for max_align_t at most, so a stricter element type
    // would be misplaced behind the header.
    static_assert(alignof(T) <= alignof(std::max_align_t));

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    TVecteurCompact() noexcept = default;
    TVecteurCompact(std::initializer_list<T> AValeurs) { assign(AValeurs.begin(), AValeurs.end()); }
    template <std::forward_iterator It>
    TVecteurCompact(It ADebut, It AFin) {
        assign(ADebut, AFin);
    }
    TVecteurCompact(const TVecteurCompact& AAutre) requires std::is_copy_constructible_v<T> {
        assign(AAutre.begin(), AAutre.end());
    }
    // Taking the pointer is the whole move: no element is touched, pointers to elements stay
    // valid, and the source becomes an empty vector that can be used again.
    TVecteurCompact(TVecteurCompact&& AAutre) noexcept
        : FBloc(std::exchange(AAutre.FBloc, nullptr)) {}
    ~TVecteurCompact() { Liberer(); }

    TVecteurCompact&
    operator=(const TVecteurCompact& AAutre) requires std::is_copy_constructible_v<T> {
        if (this != &AAutre) assign(AAutre.begin(), AAutre.end());
        return *this;
    }
    TVecteurCompact& operator=(TVecteurCompact&& AAutre) noexcept {
        // Without this test, moving a vector onto itself would free the very block it is about to
        // take.
        if (this != &AAutre) {
            Liberer();
            FBloc = std::exchange(AAutre.FBloc, nullptr);
        }
        return *this;
    }
    TVecteurCompact& operator=(std::initializer_list<T> AValeurs) {
        assign(AValeurs.begin(), AValeurs.end());
        return *this;
    }

    // Keeps the block when it is large enough, as a layout pass rewrites the same lists.
    template <std::forward_iterator It>
    void assign(It ADebut, It AFin) {
        // The old elements are destroyed before the range is read, so the range must not point
        // into this vector.
        clear();
        const auto n = size_t(std::distance(ADebut, AFin));
        reserve(n);
        for (; ADebut != AFin; ++ADebut)
            ::new (static_cast<void*>(Elements() + Entete()->Taille)) T(*ADebut),
                ++Entete()->Taille;
    }
    void assign(size_t ANombre, const T& AValeur) {
        // As above, AValeur must not refer to an element of this vector, since clear destroys it
        // before the copies are made.
        clear();
        reserve(ANombre);
        for (size_t k = 0; k < ANombre; ++k)
            ::new (static_cast<void*>(Elements() + k)) T(AValeur), ++Entete()->Taille;
    }

    // With no block this is null, and end() is null plus zero, which is a valid empty range.
    // Elements() is not called then, as it would compute an address from a null header.
    T* begin() noexcept { return FBloc ? Elements() : nullptr; }
    T* end() noexcept { return begin() + size(); }
    const T* begin() const noexcept { return FBloc ? Elements() : nullptr; }
    const T* end() const noexcept { return begin() + size(); }
    const T* cbegin() const noexcept { return begin(); }
    const T* cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    size_t size() const noexcept { return FBloc ? Entete()->Taille : 0; }
    size_t capacity() const noexcept { return FBloc ? Entete()->Capacite : 0; }
    bool empty() const noexcept { return size() == 0; }
    // The header counts in 32 bits; Croissance and Reallouer refuse more than this before anything
    // is narrowed to uint32_t.
    static constexpr size_t max_size() noexcept { return std::numeric_limits<uint32_t>::max(); }

    T* data() noexcept { return begin(); }
    const T* data() const noexcept { return begin(); }
    // The index is not checked, and there must be a block: on a vector that never held an element
    // this reads from a null base. Use at() for an index that may be out of range.
    T& operator[](size_t AIndex) noexcept { return Elements()[AIndex]; }
    const T& operator[](size_t AIndex) const noexcept { return Elements()[AIndex]; }
    T& at(size_t AIndex) {
        if (AIndex >= size()) throw std::out_of_range("TVecteurCompact::at");
        return Elements()[AIndex];
    }
    const T& at(size_t AIndex) const {
        if (AIndex >= size()) throw std::out_of_range("TVecteurCompact::at");
        return Elements()[AIndex];
    }
    T& front() noexcept { return Elements()[0]; }
    const T& front() const noexcept { return Elements()[0]; }
    // Needs at least one element: on an empty vector size() - 1 wraps to the largest size_t.
    T& back() noexcept { return Elements()[size() - 1]; }
    const T& back() const noexcept { return Elements()[size() - 1]; }

    // Allocates exactly what is asked, without doubling, and never shrinks. Calling reserve(size()
    // + 1) before each addition would thus move all the elements every time.
    void reserve(size_t ACapacite) {
        if (ACapacite > capacity()) Reallouer(ACapacite);
    }

    // The new element is made before the old ones move, so a value read from the vector itself
    // stays valid.
    template <class... Args>
    T& emplace_back(Args&&... AArgs) {
        if (FBloc != nullptr && Entete()->Taille < Entete()->Capacite) {
            T* e = ::new (static_cast<void*>(Elements() + Entete()->Taille))
                T(std::forward<Args>(AArgs)...);
            ++Entete()->Taille;
            return *e;
        }
        return AjouterEnGrandissant(std::forward<Args>(AArgs)...);
    }
    void push_back(const T& AValeur) { emplace_back(AValeur); }
    void push_back(T&& AValeur) { emplace_back(std::move(AValeur)); }
    void pop_back() noexcept {
        back().~T();
        --Entete()->Taille;
    }

    // The index is taken first because emplace_back may replace the block and leave APosition
    // dangling. The value is appended, then rotated into place: inserting x at 1 in [a, b, c]
    // gives [a, b, c, x], then [a, x, b, c]. AValeur is a copy, so it may come from this vector.
    iterator insert(const_iterator APosition, T AValeur) {
        const size_t k = size_t(APosition - begin());
        emplace_back(std::move(AValeur));
        std::rotate(begin() + k, end() - 1, end());
        return begin() + k;
    }
    // The range must not come from this vector.
    template <std::forward_iterator It>
    iterator insert(const_iterator APosition, It ADebut, It AFin) {
        const size_t k = size_t(APosition - begin());
        const size_t n = size();
        // One reservation for the whole range, so the block does not move while it is appended.
        // The rotation then brings the new tail, which starts at n, to index k.
        reserve(n + size_t(std::distance(ADebut, AFin)));
        for (; ADebut != AFin; ++ADebut)
            ::new (static_cast<void*>(Elements() + Entete()->Taille)) T(*ADebut),
                ++Entete()->Taille;
        std::rotate(begin() + k, begin() + n, end());
        return begin() + k;
    }
    iterator erase(const_iterator APosition) { return erase(APosition, APosition + 1); }
    iterator erase(const_iterator ADebut, const_iterator AFin) {
        T* debut = begin() + (ADebut - begin());
        T* fin = begin() + (AFin - begin());
        // An empty range leaves early, which also covers a vector without a block, whose header
        // could not be written below.
        if (debut == fin) return debut;
        // The tail slides down over the gap and the leftovers at the end are destroyed. Erasing
        // [1, 3) from [a, b, c, d, e] moves d and e to 1 and 2; nouvelleFin is index 3, and the
        // two moved-from elements there go.
        T* nouvelleFin = std::move(fin, end(), debut);
        std::destroy(nouvelleFin, end());
        Entete()->Taille = uint32_t(nouvelleFin - begin());
        return debut;
    }
    // Keeps the block, as std::vector keeps its capacity.
    void clear() noexcept {
        if (FBloc == nullptr) return;
        std::destroy(Elements(), Elements() + Entete()->Taille);
        Entete()->Taille = 0;
    }
    void resize(size_t ATaille) {
        if (ATaille < size()) {
            erase(begin() + ATaille, end());
            return;
        }
        // New elements are made with T(), so numbers and pointers start at zero. The capacity
        // becomes exactly ATaille if the block had to grow.
        reserve(ATaille);
        while (size() < ATaille)
            ::new (static_cast<void*>(Elements() + Entete()->Taille)) T(), ++Entete()->Taille;
    }
    void swap(TVecteurCompact& AAutre) noexcept { std::swap(FBloc, AAutre.FBloc); }
    // Frees the block without destroying the elements, for elements another owner frees (the
    // nodes of an arena, freed with it): their memory is neither read nor written.
    void OublierElements() noexcept {
        ::operator delete(FBloc);
        FBloc = nullptr;
    }

    friend bool operator==(const TVecteurCompact& A, const TVecteurCompact& B) {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }
    friend bool operator==(const TVecteurCompact& A, const std::vector<T>& B) {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    // Out of line, so that the common case stays a few instructions where it is called.
    template <class... Args>
    [[gnu::noinline]] T& AjouterEnGrandissant(Args&&... AArgs) {
        // Building the new element at its final index n in the new block leaves the old block
        // untouched. If the constructor throws, only the new block is freed and the vector is as
        // it was.
        const size_t n = size();
        TEntete* bloc = NouveauBloc(Croissance(n + 1));
        T* elements = ElementsDe(bloc);
        try {
            ::new (static_cast<void*>(elements + n)) T(std::forward<Args>(AArgs)...);
        } catch (...) {
            ::operator delete(bloc);
            throw;
        }
        // Must come before Remplacer, which frees the block the elements are moved from.
        Deplacer(elements, n);
        Remplacer(bloc, n + 1);
        return elements[n];
    }

    struct TEntete {
        uint32_t Taille;
        uint32_t Capacite;
    };
    // The header's 8 bytes rounded up to T's alignment: 8 for an alignment of 4 or 8, and (8 + 15)
    // / 16 * 16 = 16 for an alignment of 16.
    static constexpr size_t kDecalage =
        (sizeof(TEntete) + alignof(T) - 1) / alignof(T) * alignof(T);
    // The allocator's smallest chunk holds 24 bytes: the first block fills it.
    static constexpr size_t kCapaciteMin =
        std::max<size_t>(1, (24 - std::min<size_t>(24, kDecalage)) / sizeof(T));

    TEntete* Entete() const noexcept { return static_cast<TEntete*>(FBloc); }
    static T* ElementsDe(TEntete* ABloc) noexcept {
        return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(ABloc) + kDecalage));
    }
    T* Elements() const noexcept { return ElementsDe(Entete()); }

    // At least doubles, which keeps repeated additions cheap on average. For 8-byte elements
    // kCapaciteMin is (24 - 8) / 8 = 2, so the capacities run 2, 4, 8.
    size_t Croissance(size_t AAuMoins) const {
        if (AAuMoins > max_size()) throw std::length_error("TVecteurCompact");
        const size_t double_ = std::min<size_t>(capacity() * 2, max_size());
        return std::max({AAuMoins, double_, kCapaciteMin});
    }
    static TEntete* NouveauBloc(size_t ACapacite) {
        auto* bloc = static_cast<TEntete*>(::operator new(kDecalage + ACapacite * sizeof(T)));
        bloc->Taille = 0;
        bloc->Capacite = uint32_t(ACapacite);
        return bloc;
    }
    // Moves the first ANombre elements into AVers, leaving the old block without elements.
    void Deplacer(T* AVers, size_t ANombre) noexcept {
        // Also the path of the first element, when FBloc is still null and Entete() could not be
        // written.
        if (ANombre == 0) return;
        T* depuis = Elements();
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memcpy(static_cast<void*>(AVers), static_cast<const void*>(depuis),
                        ANombre * sizeof(T));
        } else {
            for (size_t k = 0; k < ANombre; ++k) {
                ::new (static_cast<void*>(AVers + k)) T(std::move(depuis[k]));
                depuis[k].~T();
            }
        }
        // The old block now holds no living element, so it can be freed without running
        // destructors.
        Entete()->Taille = 0;
    }
    void Remplacer(TEntete* ABloc, size_t ATaille) noexcept {
        ::operator delete(FBloc);
        FBloc = ABloc;
        ABloc->Taille = uint32_t(ATaille);
    }
    void Reallouer(size_t ACapacite) {
        if (ACapacite > max_size()) throw std::length_error("TVecteurCompact");
        const size_t n = size();
        TEntete* bloc = NouveauBloc(ACapacite);
        if (FBloc != nullptr) Deplacer(ElementsDe(bloc), n);
        Remplacer(bloc, n);
    }
    void Liberer() noexcept {
        if (FBloc == nullptr) return;
        std::destroy(Elements(), Elements() + Entete()->Taille);
        ::operator delete(FBloc);
        FBloc = nullptr;
    }

    void* FBloc = nullptr;
};

} // namespace plateforme
