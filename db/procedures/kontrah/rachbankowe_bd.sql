CREATE OR REPLACE TRIGGER rachbankowe_bd BEFORE DELETE ON rachbankowe FOR EACH ROW
  -- A verified account that documents name stays: the documents and the
  -- register of VAT payers' accounts refer to it. Also a statement of the
  -- program's account that bypasses the editor is refused.
BEGIN
  DECLARE v_ile INT DEFAULT 0;
  DECLARE v_text VARCHAR(200);
  IF OLD.status_weryfikacji <> '' THEN
    SELECT COUNT(*) INTO v_ile FROM @AUTH@.opng WHERE IdnRachunku = OLD.idn;
    IF v_ile > 0 THEN
      SET v_text = CONCAT('Rachunek używany (w ', v_ile, ' dok). Nie można usunąć rachunku.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
  END IF;
END
