CREATE OR REPLACE PROCEDURE fk_update_zaksiegowana(IN p_akcja VARCHAR(40), IN p_guid VARCHAR(38), IN p_znak VARCHAR(10),
                                                   IN p_a VARCHAR(10), IN p_b VARCHAR(10), IN p_c VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The posted mark of the document p_guid counted from its ledger lines:
  --   'OperToUpdateZaksiegowanaSQL0' zaksiegowana = p_znak (1 when empty)
  --       when the document has lines, else 0; a document other than a cash
  --       or bank one (kinds 20, 21, 36, 37) forgets its account;
  --   'OperToUpdateZaksiegowanaSQL1' such a document takes as its account
  --       the account of its payer among its balance lines (not class 8);
  --   'OperToUpdateZaksiegowanaSQL2' the posting date: the latest date of
  --       its lines, none without lines.
  -- Needs a logged session whose person may enter postings
  -- ("zapisyfk|poziom" 2); the documents' guard lets this routine write
  -- the marks (_opng_mark_road). One statement each.
BEGIN
  DECLARE v_sign INT DEFAULT IF(IFNULL(p_znak, '') REGEXP '^[0-9]$', CAST(p_znak AS UNSIGNED), 1);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    -- A failed statement leaves no road to the document's marks open.
    CALL _opng_mark_road(p_guid, 0);
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('zapisyfk|poziom') < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do wprowadzania zapisów księgowych ("zapisyfk|poziom").';
  END IF;
  IF p_akcja NOT IN ('OperToUpdateZaksiegowanaSQL0', 'OperToUpdateZaksiegowanaSQL1', 'OperToUpdateZaksiegowanaSQL2') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_update_zaksiegowana.';
  END IF;
  CALL _opng_mark_road(p_guid, 1);
  IF p_akcja = 'OperToUpdateZaksiegowanaSQL0' THEN
    UPDATE @AUTH@.opng o
       SET o.kontofk = IF(o.rodzaj IN (20, 21, 36, 37), o.kontofk, ''),
           o.zaksiegowana = IF(EXISTS (SELECT 1 FROM @AUTH@.zapisy z WHERE z.idnoper = o.GUID), v_sign, 0)
     WHERE o.GUID = p_guid;
  ELSEIF p_akcja = 'OperToUpdateZaksiegowanaSQL1' THEN
    UPDATE @AUTH@.opng o
      JOIN @AUTH@.zapisy z ON z.idnoper = o.GUID AND z.pozabilans = 0
      JOIN @AUTH@.plankont p ON p.symbol = z.konto AND p.Rok = z.rok AND p.ObcyGUID = o.platnikGUID
       SET o.kontofk = z.konto
     WHERE o.GUID = p_guid AND o.rodzaj NOT IN (20, 21, 36, 37) AND o.platnikGUID <> '' AND LEFT(p.symbol_fmt, 1) <> '8';
  ELSE
    UPDATE @AUTH@.opng o
       SET o.datadekretacji = (SELECT MAX(z.data_dowodu) FROM @AUTH@.zapisy z WHERE z.idnoper = o.GUID)
     WHERE o.GUID = p_guid;
  END IF;
  CALL _opng_mark_road(p_guid, 0);
END
