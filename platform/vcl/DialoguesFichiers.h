#pragma once
// The class library's file dialogs over Qt's: the classic TOpenDialog/TSaveDialog with a
// filter string ("Texte|*.txt|Tous|*.*") and the Vista-style TFileOpenDialog/
// TFileSaveDialog with file types. Execute is answered by the responder a caller installs
// (the tests), else shown as a QFileDialog when a box can be shown (Dialogues.h), else
// cancelled.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TOpenOption : uint8_t {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
KT_INFOS_ENUMERATION(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir,
                     ofShowHelp, ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent,
                     ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
                     ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
                     ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing,
                     ofDontAddToRecent, ofForceShowHidden)
using TOpenOptions = Ensemble<TOpenOption>;

enum TFileDialogOption : uint8_t {
    fdoOverWritePrompt,
    fdoStrictFileTypes,
    fdoNoChangeDir,
    fdoPickFolders,
    fdoForceFileSystem,
    fdoAllNonStorageItems,
    fdoNoValidate,
    fdoAllowMultiSelect,
    fdoPathMustExist,
    fdoFileMustExist,
    fdoCreatePrompt,
    fdoShareAware,
    fdoNoReadOnlyReturn,
    fdoNoTestFileCreate,
    fdoHideMRUPlaces,
    fdoHidePinnedPlaces,
    fdoNoDereferenceLinks,
    fdoDontAddToRecent,
    fdoForceShowHidden,
    fdoDefaultNoMiniMode,
    fdoForcePreviewPaneOn
};
KT_INFOS_ENUMERATION(TFileDialogOption, fdoOverWritePrompt, fdoStrictFileTypes, fdoNoChangeDir,
                     fdoPickFolders, fdoForceFileSystem, fdoAllNonStorageItems, fdoNoValidate,
                     fdoAllowMultiSelect, fdoPathMustExist, fdoFileMustExist, fdoCreatePrompt,
                     fdoShareAware, fdoNoReadOnlyReturn, fdoNoTestFileCreate, fdoHideMRUPlaces,
                     fdoHidePinnedPlaces, fdoNoDereferenceLinks, fdoDontAddToRecent,
                     fdoForceShowHidden, fdoDefaultNoMiniMode, fdoForcePreviewPaneOn)
using TFileDialogOptions = Ensemble<TFileDialogOption>;

// One file type of a dialog: its display name and its masks ("*.txt;*.log").
struct TFileTypeItem {
    String DisplayName;
    String FileMask;
};

// A filter string's types: a display name, "|", a mask, each pair followed by "|"; a last
// display name without a mask adds nothing.
std::vector<TFileTypeItem> DecouperFiltre(const String& AFilter);

namespace plateforme {

// What a file dialog asks; the responder answers with the files chosen (empty: cancelled)
// and may set the type chosen (1-based).
struct TDemandeFichiers {
    bool Sauvegarde = false;
    String Titre;
    String Dossier;
    String NomPropose;
    String ExtensionParDefaut;
    String LibelleBouton;
    std::vector<TFileTypeItem> Types;
    int32_t TypeChoisi = 1;
    bool Multiple = false;
    bool FichierDoitExister = false;
    bool ConfirmerEcrasement = false;
};

using TRepondeurFichiers = std::function<std::vector<String>(TDemandeFichiers&)>;

// Installs the responder of every later file dialog (an empty one removes it); the former
// one is given back. Main thread.
TRepondeurFichiers InstallerRepondeurFichiers(TRepondeurFichiers ARepondeur);

// Runs the request: the responder, else a QFileDialog when a box can be shown, else nothing
// (cancelled). A chosen name without an extension gets the default one.
std::vector<String> DemanderFichiers(TDemandeFichiers& ADemande);

} // namespace plateforme

class TCommonDialog : public TComponent {
    KT_CLASSE(TCommonDialog, TComponent)
public:
    using TComponent::TComponent;
    // True when the user confirmed.
    virtual bool Execute() = 0;
    bool Execute(HWND) { return Execute(); }
};

// The classic dialogs.
class TOpenDialog : public TCommonDialog {
    KT_CLASSE(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    String Filter;
    int32_t FilterIndex = 1;
    String DefaultExt;
    String InitialDir;
    String Title;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& AValue) { FFileName = AValue; }
    // Every file chosen (ofAllowMultiSelect), FileName the first.
    TStrings* Files() const;
    bool Execute() override;

protected:
    virtual bool Sauvegarde() const { return false; }

private:
    String FFileName;
    std::unique_ptr<TStrings, void (*)(TStrings*)> FFiles;
};

class TSaveDialog : public TOpenDialog {
    KT_CLASSE(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool Sauvegarde() const override { return true; }
};

// The Vista-style dialogs.
class TCustomFileDialog : public TCommonDialog {
    KT_CLASSE(TCustomFileDialog, TCommonDialog)
public:
    explicit TCustomFileDialog(TComponent* AOwner);
    ~TCustomFileDialog() override;

    std::vector<TFileTypeItem>& FileTypes() { return FFileTypes; }
    int32_t FileTypeIndex = 1;
    String DefaultExtension; // without its "."
    String DefaultFolder;
    String OkButtonLabel;
    String Title;
    TFileDialogOptions Options;
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& AValue) { FFileName = AValue; }
    TStrings* Files() const;
    bool Execute() override;

protected:
    virtual bool Sauvegarde() const = 0;

private:
    std::vector<TFileTypeItem> FFileTypes;
    String FFileName;
    std::unique_ptr<TStrings, void (*)(TStrings*)> FFiles;
};

class TFileOpenDialog : public TCustomFileDialog {
    KT_CLASSE(TFileOpenDialog, TCustomFileDialog)
public:
    using TCustomFileDialog::TCustomFileDialog;

protected:
    bool Sauvegarde() const override { return false; }
};

class TFileSaveDialog : public TCustomFileDialog {
    KT_CLASSE(TFileSaveDialog, TCustomFileDialog)
public:
    using TCustomFileDialog::TCustomFileDialog;

protected:
    bool Sauvegarde() const override { return true; }
};

// The colour dialog's options, as the toolkit's colour component keeps them.
enum TColorDialogOption : uint8_t {
    cdFullOpen,
    cdPreventFullOpen,
    cdShowHelp,
    cdSolidColor,
    cdAnyColor
};
KT_INFOS_ENUMERATION(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor,
                     cdAnyColor)
using TColorDialogOptions = Ensemble<TColorDialogOption>;
