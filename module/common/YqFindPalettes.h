#pragma once
// What every palette of the module does at load and unload: docked at the
// left of the frame and handed to the frame service, then taken back and
// closed; its editor and document reactors (the document one perhaps the
// viewer's extension-page reactor too) attached once and detached, so a
// reload attaches them again.
//
// Threads: main thread only.
class CYqRxPaletteSet;
class YqApDocManagerReactor;
class YqEditorReactor;
class YqPtExtensionPageReactor;

void dockPaletteAtLeft(CYqRxPaletteSet* palette);
void releasePalette(CYqRxPaletteSet* palette);

class PaletteReactors {
 public:
  PaletteReactors(YqEditorReactor& editor, YqApDocManagerReactor& documents, YqPtExtensionPageReactor* page = nullptr)
      : m_editor(editor), m_documents(documents), m_page(page) {}
  // Attaches what is not attached (to what exists).
  void attach();
  void detach();

 private:
  YqEditorReactor& m_editor;
  YqApDocManagerReactor& m_documents;
  YqPtExtensionPageReactor* m_page;
  bool m_editorOn = false, m_documentsOn = false, m_pageOn = false;
};
