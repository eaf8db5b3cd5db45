; The Kiv installer: kiv.scr into the system folder, made the user's screen saver, with an
; uninstaller that puts back the screen saver that was set before. /S runs either silently.
;
; makensis -DVERSION=X.Y.Z -DSCR=kiv.scr -DICON=kiv.ico -DLICENCE=LICENSE.txt -DSIZE_KB=N
;   -DOUTFILE=setup.exe kiv.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; The files carry no time of their own: the installer of one commit is the same everywhere.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define DESKTOP_KEY "Control Panel\Desktop"
!define KIV_KEY "Software\Kiv"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kiv"
!define PUBLISHER "The Kiv developers"

Name "Kiv"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kiv"
BrandingText "Kiv ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 ProductName "Kiv"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileDescription "Kiv screen saver setup"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The real system folder and the 64-bit registry, not the ones Windows shows 32-bit programs.
!macro NativeView
    SetRegView 64
    ${DisableX64FSRedirection}
!macroend

Function .onInit
    !insertmacro NativeView
FunctionEnd

Function un.onInit
    !insertmacro NativeView
FunctionEnd

Section
    SetOutPath $SYSDIR
    File "/oname=kiv.scr" "${SCR}"
    CreateDirectory $INSTDIR
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Remembered only when another saver is set, so that installing again keeps the first.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $0 != "$SYSDIR\kiv.scr"
        ReadRegStr $1 HKCU "${DESKTOP_KEY}" "ScreenSaveActive"
        WriteRegStr HKCU "${KIV_KEY}" "PreviousScreenSaver" $0
        WriteRegStr HKCU "${KIV_KEY}" "PreviousScreenSaveActive" $1
    ${EndIf}
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\kiv.scr"
    WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kiv"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\kiv.scr,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Puts a value of Control Panel\Desktop back as it was remembered: gone if it was empty.
!macro RestoreDesktopValue NAME REMEMBERED
    ReadRegStr $1 HKCU "${KIV_KEY}" "${REMEMBERED}"
    ${If} $1 == ""
        DeleteRegValue HKCU "${DESKTOP_KEY}" "${NAME}"
    ${Else}
        WriteRegStr HKCU "${DESKTOP_KEY}" "${NAME}" $1
    ${EndIf}
!macroend

Section "Uninstall"
    ; Only while Kiv is still the user's saver: a saver chosen since stays.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} $0 == "$SYSDIR\kiv.scr"
        !insertmacro RestoreDesktopValue "SCRNSAVE.EXE" "PreviousScreenSaver"
        !insertmacro RestoreDesktopValue "ScreenSaveActive" "PreviousScreenSaveActive"
    ${EndIf}
    DeleteRegKey HKCU "${KIV_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    Delete /REBOOTOK "$SYSDIR\kiv.scr"
    Delete "$INSTDIR\uninstall.exe"
    RMDir $INSTDIR
SectionEnd
