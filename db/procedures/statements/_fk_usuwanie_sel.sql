CREATE OR REPLACE PROCEDURE _fk_usuwanie_sel(IN p_delete TINYINT, IN p_person VARCHAR(38), OUT p_msg VARCHAR(300))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The postings of the documents whose GUIDs the session put into its
  -- temporary table tmp_guidy_opng, for fk_usuwanie ('CHECK.SEL',
  -- 'DELETE.SEL') only, inside its unit. The keys are copied into a table
  -- of this routine's own shape first (a key longer than a GUID is no
  -- document), so the session's table decides nothing but which
  -- documents. Refused as a whole unless the person is an administrator,
  -- some chosen document has posting lines and none of those lines is
  -- posted, closed or dated in a closed period; the refusal names the
  -- first such document. Checking answers 'OK'; deleting removes every
  -- line (each judged by the lines' guard), clears the documents' posted
  -- marks and answers "Usunięto zapisów: N."
BEGIN
  DECLARE v_lines INT DEFAULT 0;
  DECLARE v_bad VARCHAR(100) DEFAULT NULL;
  DECLARE v_guid VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_docs CURSOR FOR SELECT d.GUID FROM _fk_usuwanie_sel_docs d JOIN @AUTH@.opng o ON o.GUID = d.GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  DROP TEMPORARY TABLE IF EXISTS _fk_usuwanie_sel_docs;
  CREATE TEMPORARY TABLE _fk_usuwanie_sel_docs (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE = MEMORY;
  INSERT IGNORE INTO _fk_usuwanie_sel_docs (GUID)
    SELECT CAST(t.GUID AS CHAR(38)) FROM tmp_guidy_opng t WHERE t.GUID IS NOT NULL AND CHAR_LENGTH(t.GUID) <= 38;
  -- Only documents with lines count; those with none are passed over.
  DELETE d FROM _fk_usuwanie_sel_docs d WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.zapisy z WHERE z.idnoper = d.GUID);

  SELECT COUNT(*) INTO v_lines FROM @AUTH@.zapisy z JOIN _fk_usuwanie_sel_docs d ON d.GUID = z.idnoper FOR UPDATE;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = p_person AND Administrator = 1) THEN
    SET p_msg = 'Funkcja dostępna tylko z uprawnieniami administratora';
  ELSEIF v_lines = 0 THEN
    SET p_msg = 'Brak zapisów dekretu do usunięcia.';
  ELSE
    SET v_bad = (SELECT IFNULL(NULLIF(o.nrdokfin, ''), d.GUID) FROM _fk_usuwanie_sel_docs d
                   JOIN @AUTH@.zapisy z ON z.idnoper = d.GUID LEFT JOIN @AUTH@.opng o ON o.GUID = d.GUID
                  WHERE z.status <> 0 ORDER BY d.GUID LIMIT 1);
    IF v_bad IS NOT NULL THEN
      SET p_msg = CONCAT('Dekret dokumentu ', v_bad, ' zawiera zapisy zaksięgowane lub zamknięte i nie podlega usunięciu.');
    ELSE
      SET v_bad = (SELECT IFNULL(NULLIF(o.nrdokfin, ''), d.GUID) FROM _fk_usuwanie_sel_docs d
                     JOIN @AUTH@.zapisy z ON z.idnoper = d.GUID LEFT JOIN @AUTH@.opng o ON o.GUID = d.GUID
                    WHERE NOT _fk_data_otwarta(z.data_dowodu)
                      AND NOT (z.Czy_Korekta = 1 AND _fk_data_otwarta(z.data_korekty))
                    ORDER BY d.GUID LIMIT 1);
      IF v_bad IS NOT NULL THEN
        SET p_msg = CONCAT('Dekret dokumentu ', v_bad, ' zawiera zapisy z zamkniętego okresu i nie podlega usunięciu.');
      ELSEIF p_delete THEN
        DELETE z FROM @AUTH@.zapisy z JOIN _fk_usuwanie_sel_docs d ON d.GUID = z.idnoper;
        OPEN c_docs;
        docs: LOOP
          FETCH c_docs INTO v_guid;
          IF v_done THEN
            LEAVE docs;
          END IF;
          CALL _opng_mark_road(v_guid, 1);
          UPDATE @AUTH@.opng SET datadekretacji = NULL, zaksiegowana = 0 WHERE GUID = v_guid;
          CALL _opng_mark_road(v_guid, 0);
        END LOOP;
        CLOSE c_docs;
        SET p_msg = CONCAT('Usunięto zapisów: ', v_lines, '.');
      ELSE
        SET p_msg = 'OK';
      END IF;
    END IF;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _fk_usuwanie_sel_docs;
END
