CREATE OR REPLACE PROCEDURE PIM_Tools(IN p_action VARCHAR(60), IN p_arg1 TEXT, IN p_arg2 TEXT, IN p_arg3 TEXT,
                                      IN p_arg4 TEXT, IN p_arg5 TEXT, IN p_arg6 TEXT, IN p_arg7 TEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Tools of the contact media (kontakty):
  --   'PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA' (arg2 counterparty GUID,
  --       arg3 person GUID) moves the person's business contacts (rows of
  --       the person at a counterparty: osobaGUID the person, kontrGUID not
  --       empty) to the counterparty; the person's private contacts stay.
  --       Only in a logged session of the program; an unknown person or
  --       counterparty is refused and nothing moves.
  -- Any other action is refused.
BEGIN
  DECLARE v_kontr VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p_arg2, '')), 38);
  DECLARE v_osoba VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p_arg3, '')), 38);
  IF p_action = 'PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA' THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    IF v_osoba = '' OR NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = v_osoba) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby.';
    END IF;
    IF v_kontr = '' OR NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = v_kontr) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego kontrahenta.';
    END IF;
    UPDATE kontakty SET kontrGUID = v_kontr
     WHERE osobaGUID = v_osoba AND kontrGUID <> '' AND kontrGUID <> v_kontr;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'PIM_Tools: nieznana operacja.';
  END IF;
END
