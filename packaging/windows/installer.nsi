; The installer of mechcalc for Windows, for the user who runs it (no
; administrator rights): the staged files into
; %LOCALAPPDATA%\Programs\mechcalc, Start-menu entries for cogcalc, dircos and
; ČTIMNE.txt, the folder Documents\cogcalc with the example measurement for
; the shortcuts to start in (the programs read and write their files in the
; current folder), and an uninstaller listed among the user's applications.
; /S installs and uninstalls silently.
;
; Neither replaces nor removes files of a cogcalc.exe or dircos.exe that runs
; from the install folder (the programs hold a named mutex, running_mark.h):
; they say so and stop, and silently they end with status 2, having changed
; nothing. A second install goes where the first one is; one into another
; folder removes the first copy, so that one entry stands for one copy.
;
;   makensis -DVERSION=2.0 -DPUBLISHER=... -DSTAGE=<staged folder> -DOUTFILE=<setup.exe> installer.nsi

Unicode true
; 64-bit stub: no 32-bit Windows (nor 32-bit Wine) is needed.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "mechcalc"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Where the shortcuts start: a folder of the user's, shown as Dokumenty.
!define WORK_FOLDER "$DOCUMENTS\cogcalc"
!include /CHARSET=UTF8 "${STAGE}/../package_size.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!include "LogicLib.nsh"
!include "MUI2.nsh"
!define MUI_ICON "${STAGE}/icons/cz.mechcalc.cogcalc.ico"
!define MUI_UNICON "${STAGE}/icons/cz.mechcalc.cogcalc.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; IsRunningFrom: $0 = a folder in, $0 = 1 when a program of the packages runs
; from it, else 0. The mutex name is the one running_mark.cpp builds: the
; folder's long name, "\" as "/", upper case.
!macro IS_RUNNING_FROM prefix
Function ${prefix}IsRunningFrom
  Push $1
  Push $2
  Push $3
  Push $4
  ClearErrors
  GetFullPathName $1 $0
  StrCpy $0 0
  ${IfNot} ${Errors}
  ${AndIf} $1 != ""
    StrCpy $2 ""
    StrCpy $3 0
    ${Do}
      StrCpy $4 $1 1 $3
      ${If} $4 == ""
        ${Break}
      ${EndIf}
      ${If} $4 == "\"
        StrCpy $4 "/"
      ${EndIf}
      StrCpy $2 "$2$4"
      IntOp $3 $3 + 1
    ${Loop}
    ; A trailing separator is not part of the program's folder.
    StrCpy $4 $2 1 -1
    ${If} $4 == "/"
      StrCpy $2 $2 -1
    ${EndIf}
    System::Call 'user32::CharUpperW(w r2 r2)'
    ; SYNCHRONIZE: enough to see that it exists.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "mechcalc-running:$2") p .r3'
    ${If} $3 != 0
      System::Call 'kernel32::CloseHandle(p r3)'
      StrCpy $0 1
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro IS_RUNNING_FROM ""
!insertmacro IS_RUNNING_FROM "un."

; STOP_WHILE_RUNNING FOLDER WHAT: waits for the user to end the programs
; running from FOLDER, or stops with status 2 (silently: at once).
!macro STOP_WHILE_RUNNING prefix folder what
  ${Do}
    StrCpy $0 "${folder}"
    Call ${prefix}IsRunningFrom
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Z této složky je spuštěn cogcalc nebo dircos:$\r$\n${folder}$\r$\n$\r$\nUkončete ho a zvolte Opakovat. ${what} do té doby nezmění žádný soubor." \
        /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

Section "mechcalc"
  !insertmacro STOP_WHILE_RUNNING "" "$INSTDIR" "Instalace"

  ; A copy installed elsewhere before goes first: one entry, one copy.
  ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $R0 != $INSTDIR
  ${AndIf} ${FileExists} "$R0\uninstall.exe"
    !insertmacro STOP_WHILE_RUNNING "" "$R0" "Instalace"
    DetailPrint "Odstraňuji předchozí instalaci z $R0"
    ExecWait '"$R0\uninstall.exe" /S _?=$R0' $R1
    ${If} $R1 != 0
      MessageBox MB_OK|MB_ICONSTOP "Předchozí instalaci v $R0 se nepodařilo odstranit." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}

  !include /CHARSET=UTF8 "${STAGE}/../install_files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The example where the shortcuts start, so that the first "Načti
  ; souřadnice ze souboru" finds vstup.dat; what the user changed stays.
  CreateDirectory "${WORK_FOLDER}"
  ${IfNot} ${FileExists} "${WORK_FOLDER}\vstup.dat"
    CopyFiles /SILENT "$INSTDIR\examples\vstup.dat" "${WORK_FOLDER}"
  ${EndIf}
  ${IfNot} ${FileExists} "${WORK_FOLDER}\zaveseni.txt"
    CopyFiles /SILENT "$INSTDIR\examples\zaveseni.txt" "${WORK_FOLDER}"
  ${EndIf}

  ; The working folder of a shortcut is the current output path.
  SetOutPath "${WORK_FOLDER}"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\cogcalc.lnk" "$INSTDIR\cogcalc.exe" "" \
      "$INSTDIR\icons\cz.mechcalc.cogcalc.ico" 0
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\dircos.lnk" "$INSTDIR\dircos.exe" "" \
      "$INSTDIR\icons\cz.mechcalc.dircos.ico" 0
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\ČTIMNE.lnk" "$INSTDIR\ČTIMNE.txt"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_SIZE_KIB}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Readme" "$INSTDIR\ČTIMNE.txt"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\icons\cz.mechcalc.cogcalc.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, and the folder when nothing else is
; left in it: files a user saved into the program folder stay, and so does
; Documents\cogcalc, which holds the user's measurements.
Section "Uninstall"
  !insertmacro STOP_WHILE_RUNNING "un." "$INSTDIR" "Odinstalace"

  Delete "$SMPROGRAMS\${PRODUCT}\cogcalc.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\dircos.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\ČTIMNE.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !include /CHARSET=UTF8 "${STAGE}/../uninstall_files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ${If} ${FileExists} "${WORK_FOLDER}\*.*"
    DetailPrint "Složka ${WORK_FOLDER} s vašimi soubory zůstala na disku."
    MessageBox MB_OK|MB_ICONINFORMATION \
        "Složka ${WORK_FOLDER} s vašimi měřeními zůstala na disku; smažte ji sami, až ji nebudete potřebovat." \
        /SD IDOK
  ${EndIf}
SectionEnd
