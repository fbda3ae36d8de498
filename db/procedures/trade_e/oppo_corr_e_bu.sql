CREATE OR REPLACE TRIGGER oppo_corr_e_bu BEFORE UPDATE ON oppo_corr_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
-- A row whose "is" values differ from what it was cannot be removed from
-- the correction. A changed value the row is counted from marks the row
-- for counting at the next post.
BEGIN
  IF NOT _ng_e_mine(OLD.IdnOper_corr) OR (NEW.IdnOper_corr <> OLD.IdnOper_corr AND NOT _ng_e_mine(NEW.IdnOper_corr)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  IF NEW.deleted <> 0 AND OLD.deleted = 0 AND NOT (
       NEW.j_idnTowr = NEW.b_idnTowr AND NEW.j_Rodzaj_Przeliczenia = NEW.b_Rodzaj_Przeliczenia
       AND NEW.j_ilosc = NEW.b_ilosc AND NEW.j_cenanet = NEW.b_cenanet AND NEW.j_cenabrt = NEW.b_cenabrt
       AND NEW.j_rabat = NEW.b_rabat AND NEW.j_idnvat = NEW.b_idnvat AND NEW.j_wartnet = NEW.b_wartnet
       AND NEW.j_kurs = NEW.b_kurs AND NEW.j_wartnetWal = NEW.b_wartnetWal AND NEW.j_wartbrtWal = NEW.b_wartbrtWal
       AND NEW.j_wartvat = NEW.b_wartvat AND NEW.j_wartbrt = NEW.b_wartbrt) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można usunąć pozycji skorygowanej.';
  END IF;
  IF NOT (NEW.j_ilosc <=> OLD.j_ilosc AND NEW.j_cenanet <=> OLD.j_cenanet AND NEW.j_rabat <=> OLD.j_rabat
          AND NEW.j_idnvat <=> OLD.j_idnvat AND NEW.j_wartnetWal <=> OLD.j_wartnetWal
          AND NEW.j_wartbrt <=> OLD.j_wartbrt AND NEW.j_cenabrt <=> OLD.j_cenabrt AND NEW.j_kurs <=> OLD.j_kurs
          AND NEW.j_Rodzaj_Przeliczenia <=> OLD.j_Rodzaj_Przeliczenia) THEN
    SET NEW.corr_dirty = 1;
  END IF;
END
