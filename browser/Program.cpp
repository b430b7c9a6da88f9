#include "browser/Program.h"

#include <wx/app.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/browserwindow/Unit12.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/Unit2.h"
#include "browser/net/Unit13.h"
#include "browser/net/Unit7.h"
#include "browser/tools/Unit10.h"
#include "browser/tools/Unit3.h"
#include "browser/tools/Unit4.h"
#include "browser/tools/Unit5.h"
#include "browser/tools/Unit6.h"
#include "browser/tools/Unit8.h"
#include "browser/tools/Unit9.h"
#include "platform/application.h"

void CreateForms(const WebBrowserFactory& browser_factory) {
  // Errors reach one handler on the main window from the start, even those
  // raised while the main window itself is being created.
  platform::SetExceptionHandler([](const std::string& message) {
    if (Form2) Form2->ApplicationEvents1Exception(message);
  });
  new TForm2();  // sets Form2 before its creation handler runs
  wxTheApp->SetTopWindow(Form2);
  Form1 = new TForm1(browser_factory);
  Form3 = new TForm3();
  Form4 = new TForm4();
  Form5 = new TForm5();
  Form6 = new TForm6();
  Form7 = new TForm7();
  Form8 = new TForm8();
  Form9 = new TForm9();
  Form10 = new TForm10();
  Form11 = new TForm11();
  Form12 = new TForm12();
  Form13 = new TForm13();
}

namespace {
template <typename T>
void DestroyForm(T*& form) {
  if (!form) return;
  form->Destroy();
  form = nullptr;
}
}  // namespace

void EndProgram() {
  platform::SetExceptionHandler(nullptr);
  DestroyForm(Form1);
  DestroyForm(Form3);
  DestroyForm(Form4);
  DestroyForm(Form5);
  DestroyForm(Form6);
  DestroyForm(Form7);
  DestroyForm(Form8);
  DestroyForm(Form9);
  DestroyForm(Form10);
  DestroyForm(Form11);
  DestroyForm(Form12);
  DestroyForm(Form13);
  DestroyForm(Form2);
}
