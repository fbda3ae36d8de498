CREATE OR REPLACE TRIGGER oppo_guard_bi BEFORE INSERT ON oppo FOR EACH ROW
-- A position is not added by the program's accounts to a document of a
-- closed period or a posted one against the documents' guard (_oppo_guard).
BEGIN
  CALL _oppo_guard(NEW.GUIDNg);
END
