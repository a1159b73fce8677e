# Sources a unity build compiles on their own: each defines a file-local name (a helper, a
# table's name, a column list) that another source of its library defines too, and one batch
# cannot hold both. A new clash shows as a "redefinition" error with TALVORA_UNITY on: give
# the name a more specific one, or list the file here.
set(TALVORA_UNITY_SKIP
  app/demo/DemoStore.cpp
  app/demo/DemoTables.cpp
  catalogue/registration/PriceRules.cpp
  inbox/events/EnviaEvento.cpp
  inbox/events/EventRequest.cpp
  inbox/signature/AssinaXml.cpp
  labels/ElementData.cpp
  labels/layout/LabelLayout.cpp
  labels/writers/EscLabelWriter.cpp
  labels/writers/PplaWriter.cpp
  labels/writers/TsplWriter.cpp
  labels/writers/ZplWriter.cpp
  parties/registry/Contatos.cpp
  parties/registry/Salvacli.cpp
  purchases/association/AjusteItem.cpp
  purchases/posting/Baixar.cpp
  reports/danfe/DanfeEtiqueta.cpp
  reports/danfe/DanfeSimplificado.cpp
  reports/purchases/Tqrconferencia.cpp
  reports/purchases/Tqroc.cpp
  store/backup/StoreBackup.cpp
  store/schema/SchemaVersion.cpp
  ui/common/FocusColours.cpp
  catalogue/windows/Tfrmbuscaprod.cpp
  catalogue/windows/Tfrmsimilar.cpp
  inbox/windows/InboxWindow.cpp
  labels/windows/Tfrmetiquetadoragrafica.cpp
  parties/windows/Tfrmbuscacli.cpp
  purchases/windows/TFrmcompras.cpp
  purchases/windows/Tfrmbuscacompras.cpp
  purchases/windows/Tfrmcompraex.cpp
  purchases/windows/Tfrmparcelamento.cpp)
foreach(file IN LISTS TALVORA_UNITY_SKIP)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${file})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/src/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endforeach()
