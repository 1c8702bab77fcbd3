#pragma once
// Preprocessor lists: applying a macro to each element of a list with its position, counting
// a list, and the parameter lists of the generated implementations of interfaces.

#define KT_CONCATENER(a, b) KT_CONCATENER_I(a, b)
#define KT_CONCATENER_I(a, b) a##b
#define KT_DEPAQUETER(...) __VA_ARGS__
#define KT_APPLIQUER(m, ...) m(__VA_ARGS__)

// The number of elements of a list, 0 to 16.
#define KT_COMPTER(...)                                                                            \
    KT_COMPTER_I(__VA_OPT__(__VA_ARGS__, ) 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define KT_COMPTER_I(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, N,     \
                     ...)                                                                          \
    N

// m(position, element) for each element, the position an expression counting from 0; up to
// 256 elements.
#define KT_POUR_CHAQUE(m, ...) __VA_OPT__(KT_REPRENDRE(KT_POUR_CHAQUE_I(m, 0, __VA_ARGS__)))
#define KT_POUR_CHAQUE_I(m, i, a, ...)                                                             \
    m(i, a) __VA_OPT__(KT_POUR_CHAQUE_SUITE KT_PARENTHESES(m, i + 1, __VA_ARGS__))
#define KT_PARENTHESES ()
#define KT_POUR_CHAQUE_SUITE() KT_POUR_CHAQUE_I
#define KT_REPRENDRE(...) KT_REPRENDRE4(KT_REPRENDRE4(KT_REPRENDRE4(KT_REPRENDRE4(__VA_ARGS__))))
#define KT_REPRENDRE4(...) KT_REPRENDRE3(KT_REPRENDRE3(KT_REPRENDRE3(KT_REPRENDRE3(__VA_ARGS__))))
#define KT_REPRENDRE3(...) KT_REPRENDRE2(KT_REPRENDRE2(KT_REPRENDRE2(KT_REPRENDRE2(__VA_ARGS__))))
#define KT_REPRENDRE2(...) KT_REPRENDRE1(KT_REPRENDRE1(KT_REPRENDRE1(KT_REPRENDRE1(__VA_ARGS__))))
#define KT_REPRENDRE1(...) __VA_ARGS__

// The parameters p0 … p(n-1) of method M, typed as it declares them, and their names.
#define KT_ARGUMENT_(M, k) typename plateforme::detail::SignatureMethode<M>::template Argument<k>
#define KT_PARAMETRES_0(M)
#define KT_PARAMETRES_1(M) KT_ARGUMENT_(M, 0) p0
#define KT_PARAMETRES_2(M) KT_PARAMETRES_1(M), KT_ARGUMENT_(M, 1) p1
#define KT_PARAMETRES_3(M) KT_PARAMETRES_2(M), KT_ARGUMENT_(M, 2) p2
#define KT_PARAMETRES_4(M) KT_PARAMETRES_3(M), KT_ARGUMENT_(M, 3) p3
#define KT_PARAMETRES_5(M) KT_PARAMETRES_4(M), KT_ARGUMENT_(M, 4) p4
#define KT_PARAMETRES_6(M) KT_PARAMETRES_5(M), KT_ARGUMENT_(M, 5) p5
#define KT_PARAMETRES_7(M) KT_PARAMETRES_6(M), KT_ARGUMENT_(M, 6) p6
#define KT_PARAMETRES_8(M) KT_PARAMETRES_7(M), KT_ARGUMENT_(M, 7) p7
#define KT_PARAMETRES_9(M) KT_PARAMETRES_8(M), KT_ARGUMENT_(M, 8) p8
#define KT_PARAMETRES_10(M) KT_PARAMETRES_9(M), KT_ARGUMENT_(M, 9) p9
#define KT_PARAMETRES_11(M) KT_PARAMETRES_10(M), KT_ARGUMENT_(M, 10) p10
#define KT_PARAMETRES_12(M) KT_PARAMETRES_11(M), KT_ARGUMENT_(M, 11) p11
#define KT_PARAMETRES_13(M) KT_PARAMETRES_12(M), KT_ARGUMENT_(M, 12) p12
#define KT_PARAMETRES_14(M) KT_PARAMETRES_13(M), KT_ARGUMENT_(M, 13) p13
#define KT_PARAMETRES_15(M) KT_PARAMETRES_14(M), KT_ARGUMENT_(M, 14) p14
#define KT_PARAMETRES_16(M) KT_PARAMETRES_15(M), KT_ARGUMENT_(M, 15) p15
#define KT_NOMS_0
#define KT_NOMS_1 p0
#define KT_NOMS_2 KT_NOMS_1, p1
#define KT_NOMS_3 KT_NOMS_2, p2
#define KT_NOMS_4 KT_NOMS_3, p3
#define KT_NOMS_5 KT_NOMS_4, p4
#define KT_NOMS_6 KT_NOMS_5, p5
#define KT_NOMS_7 KT_NOMS_6, p6
#define KT_NOMS_8 KT_NOMS_7, p7
#define KT_NOMS_9 KT_NOMS_8, p8
#define KT_NOMS_10 KT_NOMS_9, p9
#define KT_NOMS_11 KT_NOMS_10, p10
#define KT_NOMS_12 KT_NOMS_11, p11
#define KT_NOMS_13 KT_NOMS_12, p12
#define KT_NOMS_14 KT_NOMS_13, p13
#define KT_NOMS_15 KT_NOMS_14, p14
#define KT_NOMS_16 KT_NOMS_15, p15
