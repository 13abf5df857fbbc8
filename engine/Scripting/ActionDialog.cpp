/*
 * Shows a text with an optional icon in a text box and waits for a skip action. start picks the
 * box, fills it and makes it visible; update polls the skip actions; end hides the box without
 * destroying it, so a later dialog can use it again. The skip actions are one set for all dialogs,
 * and the shared box is found by name in the GUI tree or built when it is not there. update gives
 * up when no skip action has a key, since nothing could then dismiss the text.
 */
#include "Scripting/ActionDialog.h"

#include <climits>

#include "Core/InputManager.h"
#include "Core/LanguageManager.h"
#include "GUI/Border.h"
#include "GUI/Button.h"
#include "GUI/GUIManager.h"
#include "GUI/GUISheet.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Scripting/ActionBlock.h"

namespace mivom
{
    namespace
    {
        std::set<int>& skipActions()
        {
            // The set is made on the first call, so code running during static initialisation can
            // already add to it.
            static std::set<int> actions;
            return actions;
        }

        /// The shared box's frame: image pieces, 32 pixels thick.
        void addSharedTextboxBorder(Textbox& box)
        {
            const Color white(255, 255, 255, 255);
            if (Border* border = box.addOption<Border>())
            {
                border->setThickness(32);
                border->setColor(white);
                border->setCornerImage("textbox_border_angle.png", Border::TopLeft, 0.f);
                border->setEdgeImage("textbox_border_bord.png", Border::Top, 0.f);
            }
        }

        void addSharedTextboxTextAndIcon(Textbox& box)
        {
            if (TextElement* text = box.buildText(mivop::Vector2<float>(0.7f, 0.8f), mivop::Vector2<float>(0.25f, 0.1f)))
            {
                text->setColor(Color(255, 255, 255, 255));
                text->setMaxLines(5);
                text->setLinePitch(0.2f);
                text->setCharacterFactor(0.8f);
            }
            if (Button* icon = box.buildIcon("", mivop::Vector2<float>(0.2f, 0.8f), mivop::Vector2<float>(0.025f, 0.1f)))
                icon->setFitBackground(true);
        }
    }

    const char* const ActionDialog::sharedTextboxName = "cutscene_textbox";

    ActionDialog::ActionDialog() : ActionDialog(nullptr)
    {
        // Has to come after the delegated constructor, which sets the flag to false.
        usesSharedTextbox = true;
    }

    ActionDialog::ActionDialog(Textbox* box) : ActionDialog(box, std::string(), std::string()) {}

    ActionDialog::ActionDialog(Textbox* box, const std::string& text, const std::string& iconImageName)
        : textbox(box),
          usesSharedTextbox(false),
          translationId(-1),
          text(text),
          iconImageName(iconImageName)
    {
        typeName = "ActionDialog";
    }

    ActionDialog::ActionDialog(Textbox* box, const std::string& translationTable, int translationId,
                               const std::string& iconImageName)
        : ActionDialog(box, std::string(), iconImageName)
    {
        setTranslation(translationTable, translationId);
    }

    ActionDialog* ActionDialog::clone() const
    {
        return new ActionDialog(*this);
    }

    void ActionDialog::start()
    {
        // The box is chosen again at each start: a custom name that is found wins, then the shared
        // box if it is in use; otherwise the pointer already held stays.
        Textbox* custom = customTextbox.empty() ? nullptr : findTextbox(customTextbox);
        if (custom)
            textbox = custom;
        else if (usesSharedTextbox)
            textbox = findOrBuildSharedTextbox();
        if (!textbox)
            return;

        if (Button* icon = textbox->getIcon())
        {
            // The box may still carry an icon from an earlier dialog, so an empty name hides it.
            if (!iconImageName.empty())
            {
                icon->setBackgroundImage(iconImageName);
                icon->setVisible(1);
            }
            else
                icon->setVisible(0);
        }
        textbox->setVisible(1);
        textbox->setText(textToShow());
    }

    void ActionDialog::update(float)
    {
        InputManager* input = InputManager::getInstance();
        bool canBeSkipped = false;
        for (int action : skipActions())
        {
            if (input->getActionState(action) == 1)
                return setFinished(true);
            // One bound action is enough: with actions 3 and 7 and a shortcut just for 7, the flag
            // is true after the loop.
            canBeSkipped = canBeSkipped || input->findShortcut(action);
        }
        // An empty set leaves the flag false, so the dialog gives up at its first update.
        if (!canBeSkipped)
            giveUp("no skip action is bound to a key");
    }

    void ActionDialog::end()
    {
        if (textbox)
            textbox->setVisible(0);
    }

    void ActionDialog::writeBody(std::ostream& stream)
    {
        stream << "ActionDialog\n{\n";
        writeTextKey(stream, "text", text);
        if (!iconImageName.empty())
            writeTextKey(stream, "iconImageName", iconImageName);
        // The table is a bare word followed by the id, so an empty table is left out; the reader
        // would take the id for the table name.
        if (!translationTable.empty())
            stream << "\ttranslation " << translationTable << ' ' << translationId << '\n';
        if (!customTextbox.empty())
            writeWordKey(stream, "customTextbox", customTextbox);
        stream << "}\n";
    }

    void ActionDialog::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (key == "text")
                readTextLine(stream, text);
            else if (key == "iconImageName")
                readTextLine(stream, iconImageName);
            else if (key == "translation")
            {
                readWord(stream, translationTable);
                readIntWord(stream, translationId);
            }
            else if (key == "customTextbox")
                readWord(stream, customTextbox);
        });
    }

    void ActionDialog::setTextbox(Textbox* box)
    {
        // An explicit box, even a null one, ends the use of the shared box; a custom name that
        // start finds still takes precedence.
        textbox = box;
        usesSharedTextbox = false;
    }

    void ActionDialog::setTranslation(const std::string& table, int id)
    {
        translationTable = table;
        translationId = id;
    }

    void ActionDialog::addSkipAction(int action)
    {
        skipActions().insert(action);
    }

    void ActionDialog::removeSkipAction(int action)
    {
        skipActions().erase(action);
    }

    void ActionDialog::clearSkipActions()
    {
        skipActions().clear();
    }

    const std::set<int>& ActionDialog::getSkipActions()
    {
        return skipActions();
    }

    Textbox* ActionDialog::findOrBuildSharedTextbox()
    {
        if (Textbox* found = findTextbox(sharedTextboxName))
            return found;
        GUISheet* root = GUIManager::getInstance()->getRoot();
        if (!root)
            return nullptr;

        Textbox* box = new Textbox(sharedTextboxName, INT_MAX, mivop::Vector2<float>(0.66f, 0.25f),
                                   mivop::Vector2<float>(0.16f, 0.7f));
        box->setBackgroundImage("textboxBackground.png");
        box->setFitBackground(true);
        addSharedTextboxBorder(*box);
        // After a refusal the box is still held here alone and has to be deleted.
        if (!root->addChild(box))
        {
            delete box;
            return nullptr;
        }
        // The text and icon are built once the box is in the tree, so a refused box never gets
        // them.
        addSharedTextboxTextAndIcon(*box);
        box->setVisible(0);
        return box;
    }

    Textbox* ActionDialog::findTextbox(const std::string& name)
    {
        GUISheet* root = GUIManager::getInstance()->getRoot();
        // The cast gives null for an element of that name that is no Textbox, just as for a
        // missing one.
        return root ? dynamic_cast<Textbox*>(root->findByName(name)) : nullptr;
    }

    std::string ActionDialog::textToShow() const
    {
        // A table with an id of 0 or more wins over the plain text; the default id of -1 keeps the
        // text in use.
        if (!translationTable.empty() && translationId >= 0)
            return LanguageManager::getInstance().getText(translationTable, translationId);
        return text;
    }
}
