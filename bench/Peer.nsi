; The install benchmark's peers, packed by another installer system with
; zlib (not solid), installed silently into the folder given with /D=:
; the same 100 files with the same times, and with -DJOB the whole job a
; silent default run of setup.exe does besides: the settings key and the
; uninstall entry (the same 11 values), the two links for everyone
; (programs menu and desktop) and a small log.
; makensis -DSTAGE=... -DOUTFILE=... [-DJOB] Peer.nsi
Unicode true
SetCompressor zlib
Name "Install benchmark peer"
OutFile "${OUTFILE}"
!ifdef JOB
RequestExecutionLevel admin
!else
RequestExecutionLevel user
!endif
SilentInstall silent
InstallDir "C:\lvbench\peer"

Section
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
!ifdef JOB
  WriteRegStr HKCU "Software\Lorvane Word Processor\Install" "MAINDIR" "$INSTDIR"
  WriteRegDWORD HKCU "Software\Lorvane Word Processor\Install" "INSTALLTOALL" 1
  WriteRegDWORD HKCU "Software\Lorvane Word Processor\Install" "DSKSHORTCUT" 1
  WriteRegDWORD HKCU "Software\Lorvane Word Processor\Install" "LAUNCH" 1
  WriteRegStr HKCU "Software\Lorvane Word Processor\Install" "UILANG" "en"
  !define UNINST "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorvane Word Processor"
  WriteRegStr HKLM "${UNINST}" "DisplayIcon" "$INSTDIR\lvx.exe"
  WriteRegStr HKLM "${UNINST}" "DisplayName" "Lorvane Word Processor"
  WriteRegStr HKLM "${UNINST}" "DisplayVersion" "5.0.0.4"
  WriteRegDWORD HKLM "${UNINST}" "EstimatedSize" 3072
  WriteRegStr HKLM "${UNINST}" "Publisher" "The Lorvane Word Processor Team"
  WriteRegStr HKLM "${UNINST}" "UninstallString" '"$INSTDIR\lvx.exe" -ui'
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Lorvane Word Processor.lnk" "$INSTDIR\lvx.exe" "" "" 0 SW_SHOWNORMAL "" "Compact, fast-loading, but still powerful and efficient word processor"
  CreateShortCut "$DESKTOP\Lorvane Word Processor.lnk" "$INSTDIR\lvx.exe" "" "" 0 SW_SHOWNORMAL "" "Compact, fast-loading, but still powerful and efficient word processor"
  FileOpen $0 "$INSTDIR\Install.log" w
  FileWrite $0 "lvx.exe$\r$\nLicense.txt$\r$\n"
  FileClose $0
!endif
SectionEnd
