CREATE OR REPLACE PROCEDURE print_document_bank(IN p_guid VARCHAR(38), IN p_bank INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The bank chosen on an invoice's print stored as the document's bank
  -- (opng.nrkasy): only a bank of the banks place marked for printing, only
  -- a stored document. The caller's own rights: the documents' guard judges
  -- the change as any other change of the document (the kind's right, a
  -- closed period, a posted document).
BEGIN
  IF NOT EXISTS (SELECT 1 FROM banki WHERE Idn = p_bank AND drukowac > 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybrany bank nie jest drukowany na dokumentach.';
  END IF;
  UPDATE opng SET nrkasy = p_bank WHERE GUID = p_guid AND deleted = 0 AND nrkasy <> p_bank;
END
