# What Windows shows of each program file (Properties, Task Manager): a
# VERSIONINFO resource, and the application manifest that declares
# per-monitor DPI awareness (Qt scales the 96 dpi layouts itself), paths
# beyond 260 characters, and UTF-8 as the process's code page (the programs
# call the wide functions anyway; the narrow ones then agree with them).
set(MECHCALC_PUBLISHER "The mechcalc developers")

# mechcalc_windows_program_resources(TARGET DESCRIPTION)
function(mechcalc_windows_program_resources target description)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(manifest ${dir}/${target}.manifest)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${manifest} [=[
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="cz.mechcalc.@target@" version="@version@.0.0" processorArchitecture="amd64"/>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <!-- Windows 10 and 11 -->
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
      <longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>
      <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>
    </windowsSettings>
  </application>
</assembly>
]=])
  file(READ ${manifest} text)
  string(REPLACE "@target@" "${target}" text "${text}")
  string(REPLACE "@version@" "${PROJECT_VERSION}" text "${text}")
  file(WRITE ${manifest} "${text}")

  set(rc ${dir}/${target}_version.rc)
  set(major ${PROJECT_VERSION_MAJOR})
  set(minor ${PROJECT_VERSION_MINOR})
  # The file is UTF-8; the strings block is Czech in Unicode (0x0405, 1200).
  file(WRITE ${rc} "#pragma code_page(65001)
#include <winver.h>
1 24 \"${manifest}\"
VS_VERSION_INFO VERSIONINFO
FILEVERSION ${major},${minor},0,0
PRODUCTVERSION ${major},${minor},0,0
FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
FILEFLAGS 0
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
FILESUBTYPE VFT2_UNKNOWN
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040504B0\"
    BEGIN
      VALUE \"CompanyName\", \"${MECHCALC_PUBLISHER}\"
      VALUE \"FileDescription\", \"${description}\"
      VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
      VALUE \"InternalName\", \"${target}\"
      VALUE \"OriginalFilename\", \"${target}.exe\"
      VALUE \"ProductName\", \"mechcalc\"
      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x0405, 1200
  END
END
")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
