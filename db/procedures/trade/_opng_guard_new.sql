CREATE OR REPLACE PROCEDURE _opng_guard_new(IN p_guid VARCHAR(38), IN p_rodzaj INT, IN p_datawystaw DATE,
                                            IN p_datasprzed DATE, IN p_datawplywu DATE, IN p_kierunek INT,
                                            IN p_marks INT, IN p_posted INT, IN p_settled INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000 with the user's text) a new document p_guid
  -- of kind p_rodzaj dated so that an account of the program's role enters
  -- whole (a header inserted finished, or a new document's placeholder
  -- made a document), judged as the documents' guard judges a change of a
  -- stored one as it would become:
  --  - the kind's right: level 2 ("Wprowadzanie") of its key
  --    (_opng_guard_rights with p_delete -1);
  --  - a closed period (_opng_guard_check, unposted);
  --  - p_posted (the posted mark or the posting date set), p_marks (a
  --    status mark set: status, flow, EDI, mail, KSeF, the transfer's
  --    marks) and p_settled (the settlement figures set: settled amounts,
  --    the settled mark and date, interest, the interest note's and the
  --    advance settlement's marks, which a new document takes only from
  --    its pairs and the settlement routines): refused with the texts of
  --    the marks' guard.
  -- A routine that checked its own right and opened its road to the new
  -- document (_opng_mark_road before its insert) writes its marks and is
  -- not judged again by the level; the closed period holds it too.
  -- The owners' accounts (_sys_program_account() false) pass.
  -- Internal: called by the documents' triggers (not granted).
BEGIN
  IF _sys_program_account() THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID() AND GUID = p_guid) THEN
      IF IFNULL(p_posted, 0) <> 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Znacznik zadekretowania ustawia i zdejmuje tylko dekretacja dokumentu (z jej uprawnieniem).';
      END IF;
      IF IFNULL(p_marks, 0) <> 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Status dokumentu zmienia się tylko poleceniem zmiany statusu (z jego uprawnieniem).';
      END IF;
      IF IFNULL(p_settled, 0) <> 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Stan rozliczenia dokumentu zapisują tylko jego rozliczenia: nowy dokument przychodzi nierozliczony.';
      END IF;
      CALL _opng_guard_rights(p_guid, p_rodzaj, '', '', -1);
    END IF;
    CALL _opng_guard_check(0, p_rodzaj, p_datawystaw, p_datasprzed, p_datawplywu, p_kierunek);
  END IF;
END
