#pragma once
// Test ground of the formatters: a formatter that keeps its tokens and element markers in
// a list and reads them back from it (so that every reading path of the text formatters
// can be checked), small serialisable classes that log which format operation ran, and
// helpers to create formatters and read their text.

#include "serialization/formats/FormateurTexte.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "tests/support/ObjetsEssai.h"

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

namespace essais {

// The trace formatter of the system (UTF-8, two blanks) over its own byte stream.
PObjet<TFormateurTexte> NouveauFormateurTexte(const String& AEntete = String());
// The text written so far in a formatter's byte stream (UTF-8).
String TexteEcrit(TCustomFormateur& AFormateur);

} // namespace essais

// One written piece: a token, an element opened with its name, or an element closed.
struct TPieceEcrite {
    enum TGenre : uint8_t { pJeton, pDebut, pFin };
    TGenre Genre;
    String Texte;
    friend bool operator==(const TPieceEcrite&, const TPieceEcrite&) = default;
};

inline void PrintTo(const TPieceEcrite& APiece, std::ostream* AFlux) {
    static const char* const kGenres[] = {"jeton", "début", "fin"};
    *AFlux << kGenres[APiece.Genre] << " \"" << plateforme::EnUtf8(APiece.Texte) << "\"";
}

inline TPieceEcrite Jeton(const String& ATexte) {
    return {TPieceEcrite::pJeton, ATexte};
}
inline TPieceEcrite Debut(const String& ANom) {
    return {TPieceEcrite::pDebut, ANom};
}
inline TPieceEcrite Fin() {
    return {TPieceEcrite::pFin, String()};
}

// Reading takes the pieces in order and checks that the elements match; a missing or
// unexpected piece raises EReadError.
class TFormateurJetons : public TCustomFormateurTexte {
    KT_CLASSE(TFormateurJetons, TCustomFormateurTexte)
public:
    TFormateurJetons();

    std::vector<TPieceEcrite> Ecrits;
    std::deque<TPieceEcrite> ALire;
    // The next EcrireJeton raises (a refusing stream) while this is set.
    bool RefuserJetons = false;

    // What was written becomes what is read.
    void Relire();

    void EcrireJeton(const String& AJeton) override;
    String LireJeton() override;
    void DebutEcritureElement(const String& ANom) override;
    void DebutLectureElement(const String& ANom) override;
    void FinEcritureElement() override;
    void FinLectureElement() override;

private:
    TPieceEcrite Prendre(TPieceEcrite::TGenre AGenre);
};

// A serialisable object that logs the operations that ran on it, with the format passed.
class TEssaiJournal : public TObjetSerialisable {
    KT_CLASSE(TEssaiJournal, TObjetSerialisable)
public:
    explicit TEssaiJournal(bool ALibererAZero);
    ~TEssaiJournal() override;

    int32_t Entier = 0;
    String Texte;

    static std::vector<String> Journal;
    static int Vivants; // instances alive

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    void Noter(const char16_t* AOperation, TypeClasseFormatSerialisation AFormat);
};

class TEssaiTrace : public TEssaiJournal, public virtual IFSPourTrace {
    KT_CLASSE(TEssaiTrace, TEssaiJournal)
public:
    using TEssaiJournal::TEssaiJournal;
    // Only the text, marked.
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;
};

class TEssaiV1 : public TEssaiJournal, public virtual IFSSerialisationGeneriqueV1 {
    KT_CLASSE(TEssaiV1, TEssaiJournal)
public:
    using TEssaiJournal::TEssaiJournal;
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
};

class TEssaiSousParametre : public TEssaiJournal,
                            public virtual IFSSerialisationGeneriqueV1SousParametre {
    KT_CLASSE(TEssaiSousParametre, TEssaiJournal)
public:
    using TEssaiJournal::TEssaiJournal;
    void SerialiserSousParametre(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserSousParametre(IFormatter* AFormateur,
                                   TypeClasseFormatSerialisation AFormat) override;
};

// Has class meta-information but implements no format interface.
class TEssaiMuet : public TObjetInterfacable, public virtual IAvecMetaInfoClasse {
    KT_CLASSE(TEssaiMuet, TObjetInterfacable)
public:
    explicit TEssaiMuet(bool ALibererAZero) : TObjetInterfacable(ALibererAZero) {}
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;
};

// Implements no interface at all.
class TEssaiSansInterface : public TObject {
    KT_CLASSE(TEssaiSansInterface, TObject)
public:
    TEssaiSansInterface() = default;
};
