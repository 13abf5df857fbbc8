#ifndef MIVOM_ACTIONDIALOG_H
#define MIVOM_ACTIONDIALOG_H

#include <istream>
#include <ostream>
#include <set>
#include <string>

#include "Scripting/Action.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Textbox;

    /// Shows a line of dialogue in a text box of the GUI, with an optional icon, until the
    /// player presses one of the dialogues' skip actions; then hides the box.
    ///
    /// start shows the box with the text (or the translation table's text when a table and
    /// an id of 0 or more are given) and the icon image (the icon is hidden without one).
    /// The action finishes on the first update at which a skip action reads pressed (a key
    /// still held from before does not count); end hides the box. When no skip action is
    /// bound to a key, nothing can ever dismiss the dialogue: it gives up.
    ///
    /// Unless the action is given a box, or its block names another one of the GUI
    /// (customTextbox), it uses the shared box "cutscene_textbox" of the GUI root sheet,
    /// which the first dialogue to start builds and later ones find there. The GUI tree owns
    /// the boxes; a box must stay in it while a dialogue shows in it.
    ///
    /// The skip actions are input actions of the input manager, one set for the whole
    /// program, empty at start.
    ///
    /// Block: "ActionDialog", "{", "text" and a text (the rest of the line, trimmed; between
    /// double quotes when it holds some), "iconImageName" and a text, "translation" with a
    /// table name and a text id, "customTextbox" and a box name, "}". "TextBox" alone is
    /// accepted and ignored.
    class ActionDialog : public Action, public tools::Scriptable
    {
    public:
        /// The shared box, empty text, no translation, no icon.
        ActionDialog();

        /// That box (not owned; null shows nothing); empty text, no translation.
        explicit ActionDialog(Textbox* box);
        ActionDialog(Textbox* box, const std::string& text, const std::string& iconImageName);
        ActionDialog(Textbox* box, const std::string& translationTable, int translationId,
                     const std::string& iconImageName);

        ActionDialog* clone() const override;

        void start() override;
        void update(float dt) override;
        void end() override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        /// The box to show in (not owned); null shows nothing.
        void setTextbox(Textbox* box);
        void setText(const std::string& newText) { text = newText; }
        void setIconImageName(const std::string& name) { iconImageName = name; }
        void setTranslation(const std::string& table, int id);

        /// The box that start showed, or the one given.
        Textbox* getTextbox() const { return textbox; }
        const std::string& getText() const { return text; }
        const std::string& getIconImageName() const { return iconImageName; }
        const std::string& getTranslationTable() const { return translationTable; }
        int getTranslationId() const { return translationId; }
        const std::string& getCustomTextbox() const { return customTextbox; }

        /// The set of input actions that dismiss a dialogue.
        static void addSkipAction(int action);
        static void removeSkipAction(int action);
        static void clearSkipActions();
        static const std::set<int>& getSkipActions();

        /// The name of the shared box.
        static const char* const sharedTextboxName;

        /// The shared box of the GUI root sheet, built there when it is missing; null when
        /// the root holds another element of that name.
        static Textbox* findOrBuildSharedTextbox();

    private:
        /// The box of that name in the GUI root sheet, or null.
        static Textbox* findTextbox(const std::string& name);

        /// The text to show: the translation's, or the action's own.
        std::string textToShow() const;

        Textbox* textbox;
        bool usesSharedTextbox;
        std::string translationTable;
        int translationId;
        std::string text;
        std::string iconImageName;
        std::string customTextbox;
    };
}

#endif
