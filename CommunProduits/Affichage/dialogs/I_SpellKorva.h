#pragma once
// The process-wide spell checker shared by every spell-checking edit: its interface, the
// error record of a check, the language and user-dictionary object, the holder of the one
// checker, and the text shown when a language's checker cannot be loaded.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

class TStringList;
class TEncoding;

// One error of a check. Positions and lengths in UTF-16 units of the text checked.
struct TSpellingErrorRec {
    uint32_t Start = 0;
    uint32_t Length = 0;
    // 0 none (never shown), 1 get suggestions, 2 replace, 3 delete (a word written twice).
    uint32_t CorrectiveAction = 0;
    // The faulty text, in lower case.
    String Word;
};

// Corrective actions of a check.
constexpr uint32_t CORRECTIVE_ACTION_NONE = 0;
constexpr uint32_t CORRECTIVE_ACTION_GET_SUGGESTIONS = 1;
constexpr uint32_t CORRECTIVE_ACTION_REPLACE = 2;
constexpr uint32_t CORRECTIVE_ACTION_DELETE = 3;

// One language known to the checker, and the user dictionary "default.dic" of its folder.
class TFileDicObj {
public:
    TFileDicObj();
    ~TFileDicObj();
    TFileDicObj(const TFileDicObj&) = delete;
    TFileDicObj& operator=(const TFileDicObj&) = delete;

    // The file FilePath exists.
    bool DicIsPresent() const;
    // UIName is not empty.
    bool IsALang() const { return !UIName.empty(); }
    // Reads FilePath into FileLines (the "#LID" first line into DicFileHeaderLangID); a
    // missing file changes nothing. Raises EFOpenError when the file cannot be read.
    void LoadDic();
    // Writes FileLines as they stand (the caller puts the header back first), in the
    // encoding the file was read in, replacing the file atomically. Raises EWriteError.
    void SaveDic();

    String DicFileHeaderLangID;
    String DictLangName;
    String UIName;
    String FilePath;
    // Unsorted; lookups ignore case.
    std::unique_ptr<TStringList> FileLines;
    bool Modified = false;
    bool Default = false;
    bool RepertoireDicoIdentifie = true;
    // The encoding of the last file read: UTF-16 LE with a mark, or the ANSI code page.
    const TEncoding* Encodage = nullptr;
};

using TListeFileDicObj = std::vector<std::unique_ptr<TFileDicObj>>;

// Told of every SetActif; gives the checker its initial activation.
class IEcouteurSpellKorva : public virtual IInterface {
    KT_INTERFACE(IEcouteurSpellKorva, "{6F2B8A41-93D7-4C1E-B5A0-7E4D2C9F1B36}")
public:
    virtual void ActifChange(bool AActif) = 0;
    virtual bool ActifInitial() = 0;
};

class IKorvaSpellChecker : public virtual IInterface {
    KT_INTERFACE(IKorvaSpellChecker, "{2CD1C397-CB5B-4A25-9CCE-0CBAB7FCD836}")
public:
    virtual void SetActif(bool AActif) = 0;
    virtual bool GetActif() = 0;
    virtual String GetNomLangueAffiche() = 0;
    virtual void ChoisirLangue(const String& ALangue) = 0;
    virtual String GetLangue() = 0;
    virtual bool EstCharge() = 0;
    // The checker's own list (it owns the languages); False and null when there is none.
    virtual bool GetDictionnaires(const TListeFileDicObj*& AListe) = 0;
    virtual void AjouterMot(const String& AMot) = 0;
    virtual bool Suggerer(const String& AMot, std::vector<String>& ASuggestions) = 0;
    virtual bool Verifier(const String& ATexte, std::vector<TSpellingErrorRec>& AErreurs) = 0;
    virtual void IgnorerMots(const std::vector<String>& AMots) = 0;
    // 0 rescans the language folders, 1 also rereads every dictionary file, 2 forgets the
    // ignored words.
    virtual void Recharger(uint8_t AMode) = 0;
    virtual void SetEcouteur(IEcouteurSpellKorva* AEcouteur) = 0;
    // A number that changes whenever the words accepted may have changed (a word added or
    // ignored, another language, the dictionaries read again): a text checked under one number
    // is checked whole again under another. 0 when the checker tells none.
    virtual uint64_t EtatMots() { return 0; }
};

// The one checker of the process. Main thread only.
class TSpellKorva {
public:
    TSpellKorva() = delete;
    // Replaces any former checker.
    static void Init(const Ref<IKorvaSpellChecker>& AKorvaSpellChecker);
    static void SetNil();
    // Every user asks at each use and does nothing on False.
    static bool TryGet(Ref<IKorvaSpellChecker>& AKorvaSpellChecker);
};

class TGenHTML {
public:
    TGenHTML() = delete;
    // The HTML message of a language (its display name) whose checker failed to load, with
    // a link to the system's language settings at AParametreWnd.
    static String SpellCheckerNotSupported(const String& ALangue, const String& AParametreWnd);
};
