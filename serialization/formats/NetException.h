#pragma once
// Failures of reading, writing, locking and recognising data files, and the conditions
// under which a client or a server must stop. Servers raise them while serving a request;
// the console only rebuilds them from a channel, so every class must be registered and read
// back exactly the fields its sender wrote.
//
// Kept next to EResultat rather than under foundation: foundation links below the
// serialisation layer and cannot see the formatters these classes write through.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "serialization/formats/ExceptionSerialisable.h"

#include <cstdint>

// Marks the exceptions after which the communication has to stop; no operation.
class IArretCommunicationNecessaire : public virtual IInterface {
    KT_INTERFACE(IArretCommunicationNecessaire, "{511D0675-E0BC-4961-9430-12E78C7B8C2E}")
};

// One byte of storage. Only some ordinals are named by this system; the others are carried
// through unchanged and keep a placeholder name for the text forms.
enum TypeCauseAbandonLecture : uint8_t {
    PasDErreur,
    CauseNonNommee1,
    CauseNonNommee2,
    VersionUlterieure,
    CauseNonNommee4,
    CauseNonNommee5,
    CauseNonNommee6,
    CauseNonNommee7,
    CauseNonNommee8,
    ResterSilencieux,
    CausePreRenseignee,
    CauseNonNommee11,
    CauseNonNommee12,
    ErreurInconnue
};
KT_INFOS_ENUMERATION(TypeCauseAbandonLecture, PasDErreur, CauseNonNommee1, CauseNonNommee2,
                     VersionUlterieure, CauseNonNommee4, CauseNonNommee5, CauseNonNommee6,
                     CauseNonNommee7, CauseNonNommee8, ResterSilencieux, CausePreRenseignee,
                     CauseNonNommee11, CauseNonNommee12, ErreurInconnue)

extern const TChaineRessource RS_LectureImpossible;
extern const TChaineRessource RS_LectureImpossibleRaisonInconnue;
extern const TChaineRessource RS_MAJConsult;
extern const TChaineRessource RS_MAJ;
extern const TChaineRessource RS_VersionUlterieure;
extern const TChaineRessource RS_MenusAide;
extern const TChaineRessource RS_MenuMiseAJour;

class EExceptionNet : public EResultat {
    KT_EXCEPTION(EExceptionNet, EResultat)
};

class EExceptionAbandonUtilisateur : public EExceptionNet {
    KT_EXCEPTION(EExceptionAbandonUtilisateur, EExceptionNet)
};

class EExceptionLectureStream : public EExceptionNet {
    KT_EXCEPTION(EExceptionLectureStream, EExceptionNet)
};

class EExceptionLectureFichier : public EExceptionNet {
    KT_EXCEPTION(EExceptionLectureFichier, EExceptionNet)
};

class EExceptionFormatFichierInconnu : public EExceptionNet {
    KT_EXCEPTION(EExceptionFormatFichierInconnu, EExceptionNet)
};

class EExceptionFichierManquant : public EExceptionNet {
    KT_EXCEPTION(EExceptionFichierManquant, EExceptionNet)
};

class EExceptionAbandonLecture : public EExceptionNet {
    KT_EXCEPTION(EExceptionAbandonLecture, EExceptionNet)
public:
    TypeCauseAbandonLecture GetCause() const { return FCause; }
    void SetCause(TypeCauseAbandonLecture ACause) { FCause = ACause; }
    const String& GetTitre() const { return FTitre; }
    void SetTitre(const String& ATitre) { FTitre = ATitre; }

    // Fills the title and the message from the cause, for the raising code; a silent
    // abandon, or a pre-filled cause with its message, is left as it is.
    virtual void DeterminerMessageEtTitreSelonCause();

    // The fields of EResultat, then the cause (by type information) and the title.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    TypeCauseAbandonLecture FCause = PasDErreur;
    String FTitre;
};

class EExceptionAbandonLectureVersionUlterieure : public EExceptionAbandonLecture {
    KT_EXCEPTION(EExceptionAbandonLectureVersionUlterieure, EExceptionAbandonLecture)
public:
    const String& GetURLSiteWeb() const { return FURLSiteWeb; }
    void SetURLSiteWeb(const String& AValeur) { FURLSiteWeb = AValeur; }
    bool GetCommandeMAJ() const { return FCommandeMAJ; }
    void SetCommandeMAJ(bool AValeur) { FCommandeMAJ = AValeur; }
    bool GetEnConsult() const { return FEnConsult; }
    void SetEnConsult(bool AValeur) { FEnConsult = AValeur; }
    const String& GetNomProduit() const { return FNomProduit; }
    void SetNomProduit(const String& AValeur) { FNomProduit = AValeur; }
    const String& GetVersionLue() const { return FVersionLue; }
    void SetVersionLue(const String& AValeur) { FVersionLue = AValeur; }

    // Asks for an update of the product, pointing at the update command or the web site.
    void DeterminerMessageEtTitreSelonCause() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FURLSiteWeb;
    bool FCommandeMAJ = false;
    bool FEnConsult = false;
    String FNomProduit;
    String FVersionLue;
};

class EExceptionAbandonEcriture : public EExceptionNet {
    KT_EXCEPTION(EExceptionAbandonEcriture, EExceptionNet)
};

class EExceptionEcritureFichier : public EExceptionNet {
    KT_EXCEPTION(EExceptionEcritureFichier, EExceptionNet)
};

class EExceptionEcritureFichierPhysique : public EExceptionEcritureFichier {
    KT_EXCEPTION(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier)
};

class EExceptionEcritureDisqueNonPret : public EExceptionEcritureFichier {
    KT_EXCEPTION(EExceptionEcritureDisqueNonPret, EExceptionEcritureFichier)
};

class EExceptionVerrouillageFichier : public EExceptionNet {
    KT_EXCEPTION(EExceptionVerrouillageFichier, EExceptionNet)
};

class EExceptionControlePostLecture : public EExceptionNet {
    KT_EXCEPTION(EExceptionControlePostLecture, EExceptionNet)
};

class EExceptionControlePreEcriture : public EExceptionNet {
    KT_EXCEPTION(EExceptionControlePreEcriture, EExceptionNet)
};

// The backup file name is for the local handler only: it never crosses a channel.
class EExceptionAbandonPourRecuperationBackup : public EExceptionNet {
    KT_EXCEPTION(EExceptionAbandonPourRecuperationBackup, EExceptionNet)
public:
    const String& GetNomFichierBackup() const { return FNomFichierBackup; }
    void SetNomFichierBackup(const String& ANom) { FNomFichierBackup = ANom; }

protected:
    String FNomFichierBackup;
};

class EExceptionArretServeurNecessaire : public EExceptionNet,
                                         public virtual IArretCommunicationNecessaire {
    KT_EXCEPTION(EExceptionArretServeurNecessaire, EExceptionNet)
};

class EExceptionArretClientNecessaire : public EExceptionNet,
                                        public virtual IArretCommunicationNecessaire {
    KT_EXCEPTION(EExceptionArretClientNecessaire, EExceptionNet)
};

namespace NetException {

// Start-up: declares the meta-information (and so the instantiators) of every class above.
void Initialiser();

} // namespace NetException
