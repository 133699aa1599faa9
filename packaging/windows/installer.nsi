; The installer of mechcalc for Windows, for the user who runs it (no
; administrator rights): the staged files into
; %LOCALAPPDATA%\Programs\mechcalc, Start-menu entries for cogcalc and dircos
; with their icons, starting in the user's Documents (the programs read and
; write their files in the current folder), and an uninstaller listed among
; the user's applications. /S installs and uninstalls silently.
;
;   makensis -DVERSION=2.0 -DSTAGE=<staged folder> -DOUTFILE=<setup.exe> installer.nsi

Unicode true
; 64-bit stub: no 32-bit Windows (nor 32-bit Wine) is needed.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "mechcalc"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}/icons/cz.mechcalc.cogcalc.ico"
!define MUI_UNICON "${STAGE}/icons/cz.mechcalc.cogcalc.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Section "mechcalc"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcuts start in Documents: a folder of the user's, where the
  ; relative names vstup.dat, temp.tmp and log.dat can be written.
  SetOutPath "$DOCUMENTS"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\cogcalc.lnk" "$INSTDIR\cogcalc.exe" "" \
      "$INSTDIR\icons\cz.mechcalc.cogcalc.ico" 0
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\dircos.lnk" "$INSTDIR\dircos.exe" "" \
      "$INSTDIR\icons\cz.mechcalc.dircos.ico" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\icons\cz.mechcalc.cogcalc.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, and the folder when nothing else is
; left in it: files a user saved into the program folder stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}\cogcalc.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\dircos.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !include /CHARSET=UTF8 "${STAGE}/../uninstall_files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
