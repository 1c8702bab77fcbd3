#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/OffuscationMemoire.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "windows/ChiffreurAESSerialisable.h"

#include <gtest/gtest.h>

using essais::PObjet;

namespace {

// Sixteen bytes make this AES-128, as the F.2.1 vector requires; changing the key or the IV
// invalidates the expected block in the first test.
const TBytes kCle{0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                  0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const TBytes kIv{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// What a peer sends: the obfuscated key, then the obfuscated IV.
PObjet<TFormateurJetons> EnvoiDuPair(const TBytes& ACleOffusquee, const TBytes& AIvOffusque) {
    PObjet<TFormateurJetons> f(Creer<TFormateurJetons>());
    f->EcrireOctets(ACleOffusquee);
    f->EcrireOctets(AIvOffusque);
    // Without this step the pieces would stay on the written side and the first read would raise
    // EReadError.
    f->Relire();
    return f;
}

// As a reader creates it, through the class's virtual constructor.
TChiffreurAESSerialisable* Nouveau() {
    return static_cast<TChiffreurAESSerialisable*>(
        TObjetSerialisable::CreerInstance(TChiffreurAESSerialisable::ClassInfo(), true));
}

} // namespace

TEST(ChiffreurAESSerialisable, LectureEcritureEtRenvoi) {
    const TBytes cleOffusquee = OffuscationMemoire::Offusquer(kCle);
    const TBytes ivOffusque = OffuscationMemoire::Offusquer(kIv);
    auto f = EnvoiDuPair(cleOffusquee, ivOffusque);
    TChiffreurAESSerialisable* objet = Nouveau();
    ASSERT_NE(nullptr, objet);
    // Taken before Deserialiser, so the object is already held by a reference if reading raises.
    const Ref<IChiffreur> lu(objet);
    objet->Deserialiser(f.get(), TFSTout::Classe());

    // The NIST SP 800-38A F.2.1 first block, with the key and IV that travelled.
    const TBytes bloc{0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                      0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const TBytes chiffre = lu->Chiffrer(bloc);
    const TBytes attendu{0x76, 0x49, 0xab, 0xac, 0x81, 0x19, 0xb2, 0x46,
                         0xce, 0xe9, 0x8e, 0x9b, 0x12, 0xe9, 0x19, 0x7d};
    // The vector covers one block, so only the first 16 bytes are compared with it; the next check
    // compares the whole output.
    EXPECT_EQ(attendu, TBytes(chiffre.begin(), chiffre.begin() + 16));
    EXPECT_EQ(chiffre, Chiffrement::CreerChiffreurAES(kCle, kIv)->Chiffrer(bloc));
    EXPECT_EQ(bloc, lu->Dechiffrer(chiffre));
    EXPECT_TRUE(lu->PermetDechiffrement());

    // Written back: the same obfuscated forms, in the same order.
    PObjet<TFormateurJetons> sortie(Creer<TFormateurJetons>());
    objet->Serialiser(sortie.get(), TFSTout::Classe());
    sortie->Relire();
    EXPECT_EQ(cleOffusquee, sortie->LireOctets());
    EXPECT_EQ(ivOffusque, sortie->LireOctets());

    // The trace form: the mask only.
    auto trace = essais::NouveauFormateurTexte();
    trace->EcrireObjet(objet, TFSPourTrace::Classe());
    const String texte = essais::TexteEcrit(*trace);
    String lignes;
    // Carriage returns are dropped so that the expected text can use line feeds alone.
    for (Char c : texte)
        if (c != u'\r') lignes += c;
    // The whole text is compared, so any key or IV data added to the trace would fail here.
    EXPECT_EQ(u"Objet\n  NomMetaInfo\n    TCHIFFREURAESSERIALISABLE\n  ********\n", lignes);
}

TEST(ChiffreurAESSerialisable, FormesRefusees) {
    // Returns the message of the exception, or a marker text when reading succeeds, so that an
    // unexpected success shows up as an ordinary mismatch.
    const auto lire = [](const TBytes& ACle, const TBytes& AIv) -> String {
        auto f = EnvoiDuPair(ACle, AIv);
        TChiffreurAESSerialisable* objet = Nouveau();
        const Ref<IChiffreur> lu(objet);
        try {
            objet->Deserialiser(f.get(), TFSTout::Classe());
        } catch (const Exception& e) {
            return e.Message;
        }
        return u"<accepté>";
    };
    TBytes abime = OffuscationMemoire::Offusquer(kCle);
    // XOR with 0xFF flips every bit, so the last byte is sure to change (0x3C would become 0xC3)
    // while the length stays the same.
    abime.back() ^= 0xFF;
    EXPECT_EQ(u"Erreur de déssoffuscation.", lire(abime, OffuscationMemoire::Offusquer(kIv)));
    EXPECT_EQ(u"Échec de l'opération de chiffrement",
              lire(OffuscationMemoire::Offusquer(kCle), OffuscationMemoire::Offusquer(TBytes(8))));

    // An object that was never read has no cipher.
    const Ref<IChiffreur> vide(Nouveau());
    EXPECT_THROW(vide->Chiffrer(TBytes{1}), EExceptionChiffrement);
}
